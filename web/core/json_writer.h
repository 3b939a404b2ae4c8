// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A minimal JSON writer for what the core hands to the page: objects, arrays,
// UTF-8 strings, integers and booleans, written in one pass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trevane::web {

class JsonWriter {
public:
    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    // The member's name; the next value written is its value.
    JsonWriter &key(std::string_view name);
    JsonWriter &value(std::string_view text);
    JsonWriter &value(const char *text) { return value(std::string_view(text)); }
    JsonWriter &value(long long number);
    JsonWriter &value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter &value(bool flag);
    JsonWriter &null();

    const std::string &text() const noexcept { return text_; }

private:
    void separate();

    std::string text_;
    // One entry per open object or array: whether it already holds a member.
    std::vector<char> filled_;
    bool afterKey_ = false;
};

} // namespace trevane::web
