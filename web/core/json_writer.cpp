// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "json_writer.h"

namespace trevane::web {

// Runs before a member name, a value or an opening bracket. A value just after a key takes no
// comma and uses up afterKey_; otherwise a comma goes in when the innermost open container already
// holds something. Writing 1 then 2 in an array: the first call turns its entry from 0 to 1, the
// second finds 1 and adds the comma, giving [1,2.
void JsonWriter::separate()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back())
            text_ += ',';
        filled_.back() = 1;
    }
}

JsonWriter &JsonWriter::beginObject()
{
    separate();
    text_ += '{';
    filled_.push_back(0);
    return *this;
}

// Needs a matching beginObject, since pop_back on an empty filled_ is undefined.
JsonWriter &JsonWriter::endObject()
{
    text_ += '}';
    filled_.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    separate();
    text_ += '[';
    filled_.push_back(0);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    text_ += ']';
    filled_.pop_back();
    return *this;
}

JsonWriter &JsonWriter::key(std::string_view name)
{
    // The name goes through value() for its comma and escaping.
    value(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

// Bytes of 0x80 and above pass as they are: the texts are UTF-8 already.
JsonWriter &JsonWriter::value(std::string_view text)
{
    separate();
    static constexpr char hex[] = "0123456789abcdef";
    text_ += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (byte < 0x20) {
            text_ += "\\u00";
            text_ += hex[byte >> 4];
            text_ += hex[byte & 0xF];
        } else {
            text_ += c;
        }
    }
    text_ += '"';
    return *this;
}

JsonWriter &JsonWriter::value(long long number)
{
    separate();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter &JsonWriter::value(bool flag)
{
    separate();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    text_ += "null";
    return *this;
}

} // namespace trevane::web
