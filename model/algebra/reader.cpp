// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader of a pupil's line: characters to tokens, tokens to the tree,
// then the tree evaluated, so that a non-linear line or a number too large
// is refused here, with the reason, rather than later.
#include "algebra/reader.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace trevane {

namespace {

// Spelling variants are merged here: "×", "*" and "·" are all Times, and "^", "²" and "³" are all
// Power, so the parser has one kind to test for each. End closes the list after the last real
// token.
enum class Tok {
    Number,
    Variable,
    Plus,
    Minus,
    Times,
    Divide,
    Open,
    Close,
    Equals,
    Semicolon,
    Comma,
    BraceOpen,
    BraceClose,
    Power,
    Word,
    Arrow,
    Equivalence,
    Period,
    End,
};

// begin and end are byte offsets into the line, end excluded. Labels are cut from the text with
// them, and tree nodes and failures take their positions from them.
struct Token {
    Tok kind = Tok::End;
    std::size_t begin = 0;
    std::size_t end = 0;
    // Lets label() tell the label in "(1) 2x+y=3" from the factor in "(1)x+y=3".
    bool spaceBefore = false;
    std::string text; // as typed
    Rational value;   // Number
    // Set by number() and turned into a failure by run(), so no token of a finished list carries
    // it.
    bool tooLarge = false;
    Unknown unknown = Unknown::X;
    char divide = ':'; // Divide: ':' or '/' (÷ reads as ':')
};

// Why a line is refused, with the byte where it went wrong. When whole is set, refused() sends it
// as it stands and ignores reason. A power met by the parser leaves both empty, and take() then
// has notLinear() fill whole.
struct Failure {
    ReadFailure kind = ReadFailure::Unreadable;
    std::string reason; // what follows « Je ne sais pas lire « … » : »
    std::string whole;  // or the whole message
    std::size_t position = 0;
};

bool startsWith(std::string_view text, std::size_t i, std::string_view what)
{
    // Needs i <= text.size(), since substr throws beyond that. Near the end substr gives fewer
    // bytes than asked, and the comparison is then false.
    return text.substr(i, what.size()) == what;
}

// A UTF-8 sequence's length from its first byte; 1 for a stray byte.
std::size_t sequenceLength(unsigned char c)
{
    // Bytes from 0xF8 up start no sequence; they fail this test and get 1 from the next one.
    if (c >= 0xF0 && c < 0xF8)
        return 4;
    if (c >= 0xE0)
        return c < 0xF0 ? 3 : 1;
    // What passes this test unmatched is ASCII or a continuation byte (0x80 to 0xBF), each stepped
    // over singly.
    if (c >= 0xC0)
        return 2;
    return 1;
}

// The length in bytes of the blank at i, or 0 when there is none. Needs i < t.size(), as t[i] is
// read at once.
std::size_t blankLength(std::string_view t, std::size_t i)
{
    if (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')
        return 1;
    // U+00A0 takes 2 bytes in UTF-8 and the other three take 3, so the size returned steps over
    // the whole character.
    for (std::string_view blank : {"\u00A0", "\u202F", "\u2009", "\u2007"})
        if (startsWith(t, i, blank))
            return blank.size();
    return 0;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A letter of a French word: ASCII, or Latin-1 letters (à, é, è, ç, …).
std::size_t letterLength(std::string_view t, std::size_t i)
{
    if (isAsciiLetter(t[i]))
        return 1;
    const auto c = static_cast<unsigned char>(t[i]);
    if (c == 0xC3 && i + 1 < t.size()) {
        const auto d = static_cast<unsigned char>(t[i + 1]);
        // After 0xC3, the byte 0x97 makes "×" and 0xB7 makes "÷". Both must be left out: letters
        // are tried before signs in run(), which would otherwise swallow the two operators into a
        // word.
        if (d >= 0x80 && d <= 0xBF && d != 0x97 && d != 0xB7)
            return 2;
    }
    return 0;
}

// Cuts the line into tokens from left to right, in one pass. It keeps a view, not a copy, so the
// text must outlive it; the tokens own their text.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : t_(text) {}

    // Appends to tokens and, on success, closes them with an End token, which Parser and
    // LineReader both rely on. On false, failure is filled, and tokens holds only what came before
    // the bad sign, with no End.
    bool run(std::vector<Token> &tokens, Failure &failure)
    {
        std::size_t i = 0;
        bool space = false;
        while (i < t_.size()) {
            // Blanks make no token; they only mark the next one. Any run of them counts as one
            // mark.
            if (const std::size_t n = blankLength(t_, i)) {
                i += n;
                space = true;
                continue;
            }
            Token token;
            token.begin = i;
            token.spaceBefore = space;
            space = false;
            const char c = t_[i];
            std::size_t n = 1;
            if (c >= '0' && c <= '9') {
                // The token text is set in there along with the value, so that a number too large
                // can still be quoted in full.
                n = number(i, token);
            } else if (const std::size_t letters = letterRun(i); letters > 0) {
                const std::string_view run = t_.substr(i, letters);
                // The whole run of letters must be unknowns: "xy" gives two variables, but "ety"
                // is one word, and its "y" is not taken as an unknown.
                if (onlyUnknowns(run)) {
                    // "xy" is x times y: one token a letter.
                    for (std::size_t k = 0; k < run.size(); ++k) {
                        Token v;
                        v.kind = Tok::Variable;
                        v.begin = i + k;
                        v.end = i + k + 1;
                        // Only the first letter can have a blank before it, since the rest of the
                        // run touches it.
                        v.spaceBefore = k == 0 && token.spaceBefore;
                        v.text = std::string(1, run[k]);
                        // Capitals are read as the same unknowns; the text keeps the letter as
                        // typed.
                        v.unknown = (run[k] == 'x' || run[k] == 'X') ? Unknown::X : Unknown::Y;
                        tokens.push_back(std::move(v));
                    }
                    i += letters;
                    continue;
                }
                // Words are not refused yet: "et", "S", "L" and the words of a concluding sentence
                // have a meaning that only LineReader can judge from their place.
                token.kind = Tok::Word;
                n = letters;
            } else if (c == '+') {
                token.kind = Tok::Plus;
            } else if (c == '-') {
                token.kind = Tok::Minus;
            } else if (startsWith(t_, i, "\u2212") || startsWith(t_, i, "\u2013")) {
                token.kind = Tok::Minus;
                // The minus sign U+2212 and the en dash U+2013 each take 3 bytes; n counts bytes,
                // not characters, here and in the branches below.
                n = 3;
            } else if (c == '*') {
                token.kind = Tok::Times;
            } else if (startsWith(t_, i, "×") || startsWith(t_, i, "·")) {
                token.kind = Tok::Times;
                n = 2;
            } else if (c == ':' || c == '/') {
                token.kind = Tok::Divide;
                token.divide = c;
            } else if (startsWith(t_, i, "÷")) {
                token.kind = Tok::Divide;
                // divide keeps its default ':' while the token text keeps "÷", which is what the
                // Quotient node records.
                n = 2;
            } else if (c == '(') {
                token.kind = Tok::Open;
            } else if (c == ')') {
                token.kind = Tok::Close;
            } else if (c == '=') {
                token.kind = Tok::Equals;
            } else if (c == ';') {
                token.kind = Tok::Semicolon;
            } else if (c == ',') {
                token.kind = Tok::Comma;
            } else if (c == '.') {
                token.kind = Tok::Period;
            } else if (c == '{') {
                token.kind = Tok::BraceOpen;
            } else if (c == '}') {
                token.kind = Tok::BraceClose;
            } else if (c == '^') {
                token.kind = Tok::Power;
            } else if (startsWith(t_, i, "²") || startsWith(t_, i, "³")) {
                token.kind = Tok::Power;
                n = 2;
            } else if (startsWith(t_, i, "←")) {
                token.kind = Tok::Arrow;
                n = 3;
            } else if (startsWith(t_, i, "<-")) {
                token.kind = Tok::Arrow;
                n = 2;
            } else if (startsWith(t_, i, "⇔")) {
                token.kind = Tok::Equivalence;
                n = 3;
            } else if (startsWith(t_, i, "<=>")) {
                token.kind = Tok::Equivalence;
                n = 3;
            } else {
                // Quotes the whole character rather than its first byte, and the bound keeps a
                // sequence cut short at the end of the line from counting bytes that are not
                // there.
                n = std::min(sequenceLength(static_cast<unsigned char>(c)), t_.size() - i);
                failure.kind = ReadFailure::Unreadable;
                failure.reason = "le signe « " + std::string(t_.substr(i, n))
                    + " » n'est pas un signe de calcul";
                failure.position = i;
                return false;
            }
            token.end = i + n;
            if (token.text.empty())
                token.text = std::string(t_.substr(i, n));
            // Checked after the end of the number is known, so that the message shows all its
            // digits.
            if (token.tooLarge) {
                failure.kind = ReadFailure::TooLarge;
                failure.whole = "Le nombre « " + token.text
                    + " » est trop grand pour que je calcule exactement avec lui.";
                failure.position = i;
                return false;
            }
            tokens.push_back(std::move(token));
            i += n;
        }
        // An empty token placed at the end of the text. Parser::peek() hands it out whenever its
        // range is used up, so a position taken from it is still a valid offset.
        Token end;
        end.kind = Tok::End;
        end.begin = end.end = t_.size();
        end.spaceBefore = space;
        tokens.push_back(end);
        return true;
    }

private:
    std::size_t letterRun(std::size_t i) const
    {
        // Returns a length in bytes: "système" has 7 letters and gives 8, as "è" takes two.
        std::size_t j = i;
        while (j < t_.size()) {
            const std::size_t n = letterLength(t_, j);
            if (n == 0)
                break;
            j += n;
        }
        return j - i;
    }

    static bool onlyUnknowns(std::string_view run)
    {
        for (char c : run)
            if (c != 'x' && c != 'y' && c != 'X' && c != 'Y')
                return false;
        return true;
    }

    // Digits, then a comma or a point and digits: "2,5", "0.75".
    std::size_t number(std::size_t i, Token &token) const
    {
        // Gathers all the digits in value and counts the decimal places in scale as a power of
        // ten: "2,5" gives 25 over 10, which Rational::fraction reduces to 5/2, and "0.75" gives
        // 75 over 100, so 3/4.
        token.kind = Tok::Number;
        constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
        std::int64_t value = 0;
        std::int64_t scale = 1;
        bool large = false;
        std::size_t j = i;
        auto digits = [&](bool fractional) {
            while (j < t_.size() && t_[j] >= '0' && t_[j] <= '9') {
                const int digit = t_[j] - '0';
                std::int64_t next = 0;
                // Each step is value × 10 + digit, with both operations checked. The largest
                // 64-bit integer is refused as well, so a whole number read here is at most 2^63 -
                // 2.
                if (__builtin_mul_overflow(value, std::int64_t{10}, &next)
                    || __builtin_add_overflow(next, std::int64_t{digit}, &next) || next == limit)
                    large = true;
                else
                    value = next;
                // 10^18 is the last power of ten that fits, so a 19th decimal is too many even
                // when it is a 0.
                if (fractional && !large && __builtin_mul_overflow(scale, std::int64_t{10}, &scale))
                    large = true;
                // Digits are consumed even once the number is too large, so that none is left over
                // to be read as a second number.
                ++j;
            }
        };
        digits(false);
        // The separator belongs to the number only when a digit follows at once. "(13,5)" thus
        // holds the single number 13,5, while in "(13, 5)" and "(13,-5)" the comma becomes a token
        // that can separate a pair.
        if (j + 1 < t_.size() && (t_[j] == ',' || t_[j] == '.') && t_[j + 1] >= '0' && t_[j + 1] <= '9') {
            ++j;
            digits(true);
        }
        token.text = std::string(t_.substr(i, j - i));
        if (large) {
            token.tooLarge = true;
            return j - i;
        }
        const auto v = Rational::fraction(value, scale);
        if (!v)
            token.tooLarge = true;
        else
            token.value = *v;
        return j - i;
    }

    std::string_view t_;
};

// The parser of the tokens of one line; the first failure stops it.
class Parser {
public:
    // Reads the tokens in [from, to) only, so one list serves both sides of an equation. The list
    // is held by reference: it must outlive the parser, stay unchanged and finish with its End
    // token.
    Parser(const std::vector<Token> &tokens, std::size_t from, std::size_t to)
        : tokens_(tokens), pos_(from), to_(to)
    {
    }

    bool failed() const { return failed_; }
    const Failure &failure() const { return failure_; }
    // side() may stop before the end, at a token it cannot use. Callers must test this after a
    // success, or the rest of the range would be dropped in silence.
    bool atEnd() const { return pos_ >= to_; }
    std::size_t position() const { return pos_; }
    // Past the range this gives the End token, even if real tokens follow, so the parser of a left
    // side never sees the "=" after it.
    const Token &peek() const { return pos_ < to_ ? tokens_[pos_] : tokens_.back(); }

    // Reads signed terms until something other than "+" or "-" follows. It calls term(), which
    // calls factor(), which comes back here for brackets, so products bind tighter than sums. The
    // depth of that recursion is bounded by the limit on line length checked in read().
    Node side()
    {
        std::vector<Node> terms;
        std::vector<bool> signs;
        bool leadingPlus = false;
        std::size_t begin = peek().begin;
        for (bool first = true;; first = false) {
            bool negative = false;
            const Token &sign = peek();
            if (sign.kind == Tok::Plus || sign.kind == Tok::Minus) {
                negative = sign.kind == Tok::Minus;
                leadingPlus = first && !negative;
                ++pos_;
                // A sign needs a term behind it: "5+" and "5--3" both stop here, quoting the sign
                // that was left waiting.
                if (startsNothing(peek()))
                    return fail(afterMissing(sign), peek().begin);
            } else if (!first) {
                break;
            }
            Node t = term();
            if (failed_)
                return {};
            terms.push_back(std::move(t));
            signs.push_back(negative);
            const Tok next = peek().kind;
            if (atEnd() || (next != Tok::Plus && next != Tok::Minus))
                break;
        }
        (void)leadingPlus;
        // A lone positive term is returned as it is, so "+3x" and "3x" give the same tree. A lone
        // negative one becomes a Sum of one term, as the sign has no other place in a Node.
        if (terms.size() == 1 && !signs[0])
            return std::move(terms[0]);
        Node s = sumNode(std::move(terms), std::move(signs));
        s.begin = begin;
        s.end = tokens_[pos_ - 1].end;
        return s;
    }

    // A value of a pair: a side with no unknown.
    Node value()
    {
        // The values may still be calculations, such as "26/2": what is refused is an unknown, not
        // an unfinished computation.
        Node v = side();
        if (!failed_ && !isConstantNode(v))
            return fail("dans le couple, on écrit deux nombres, sans inconnue", v.begin);
        return v;
    }

    Node fail(std::string reason, std::size_t position, ReadFailure kind = ReadFailure::Unreadable)
    {
        // Later calls change nothing, so the message kept is that of the first error. The Node
        // returned is a default one, which looks like the number 0: callers must test failed_ and
        // not the node.
        if (!failed_) {
            failed_ = true;
            failure_.kind = kind;
            failure_.reason = std::move(reason);
            failure_.position = position;
        }
        return {};
    }

    static std::string afterMissing(const Token &token)
    {
        return "après « " + token.text + " », il manque un nombre ou une lettre";
    }

    // Nothing can follow: the end, a sign, "=", ")"…
    bool startsNothing(const Token &token) const
    {
        // The End token is recognised by its address, and pos_ is tested too because peek()
        // replaces whatever lies beyond the range.
        if (&token == &tokens_.back() || pos_ >= to_)
            return true;
        switch (token.kind) {
        case Tok::Number:
        case Tok::Variable:
        case Tok::Open:
        case Tok::Word: // said as a letter that is not an unknown
            return false;
        default:
            return true;
        }
    }

private:
    Node term()
    {
        // Builds the term from left to right with "×" and ":" of equal rank: "12:2×3" is (12:2)×3.
        // A factor written against the last one ranks no higher, so "3/2y" is the quotient 3/2
        // times y.
        Node accumulated = factor();
        while (!failed_ && !atEnd()) {
            const Token &op = peek();
            if (op.kind == Tok::Times || op.kind == Tok::Divide) {
                ++pos_;
                Node right = signedFactor(op);
                if (failed_)
                    return {};
                if (op.kind == Tok::Times)
                    accumulated = multiplied(std::move(accumulated), std::move(right), false);
                else
                    accumulated = divided(std::move(accumulated), std::move(right), op.text);
            } else if (op.kind == Tok::Variable || op.kind == Tok::Open) {
                // An unknown or a bracket with no operator before it is a joined factor, as in
                // "3x" or "10(-14y)".
                Node right = factor();
                if (failed_)
                    return {};
                accumulated = multiplied(std::move(accumulated), std::move(right), true);
            } else if (op.kind == Tok::Number) {
                // A number cannot be joined on: "x2" or "3 5" is taken as a forgotten sign, not as
                // a product.
                return fail("il manque un signe entre « " + tokens_[pos_ - 1].text + " » et « "
                                + op.text + " »",
                            op.begin);
            } else if (op.kind == Tok::Power) {
                return fail("", op.begin, ReadFailure::NotLinear);
            } else {
                break;
            }
        }
        return accumulated;
    }

    static Node multiplied(Node left, Node right, bool joined)
    {
        // Both ends are read before the nodes are moved from.
        const std::size_t begin = left.begin;
        const std::size_t end = right.end;
        Node p;
        // Extends the product under way, so "2×3x" is one Product of 2, 3 and x with joined false,
        // false, true. A product in brackets arrives as a Brackets node and stays a factor of its
        // own, which keeps the shape the pupil wrote.
        if (left.kind == Node::Kind::Product) {
            p = std::move(left);
            p.children.push_back(std::move(right));
            p.joined.push_back(joined);
        } else {
            std::vector<Node> factors;
            factors.push_back(std::move(left));
            factors.push_back(std::move(right));
            p = productNode(std::move(factors));
            // joined must have one flag per child; the first factor has none before it, hence its
            // false.
            p.joined = {false, joined};
        }
        p.begin = begin;
        p.end = end;
        return p;
    }

    static Node divided(Node left, Node right, const std::string &sign)
    {
        const std::size_t begin = left.begin;
        const std::size_t end = right.end;
        Node q = quotientNode(std::move(left), std::move(right));
        q.divide = sign;
        q.begin = begin;
        q.end = end;
        return q;
    }

    // After "×" or ":", a factor may carry its own sign: "3×-5".
    Node signedFactor(const Token &op)
    {
        // Parser::side() handles the sign at the start of a term; this one handles a sign straight
        // after an operator, and takes in a single factor.
        const Token &sign = peek();
        if (sign.kind == Tok::Minus || sign.kind == Tok::Plus) {
            ++pos_;
            if (startsNothing(peek()))
                return fail(afterMissing(sign), peek().begin);
            Node f = factor();
            // A "+" leaves no trace in the tree: "3×+5" gives the same factors as "3×5".
            if (failed_ || sign.kind == Tok::Plus)
                return f;
            const std::size_t end = f.end;
            std::vector<Node> one;
            one.push_back(std::move(f));
            // "-5" here has the same form as a side that reads "-5": a Sum of one term whose minus
            // flag is set.
            Node s = sumNode(std::move(one), {true});
            s.begin = sign.begin;
            s.end = end;
            return s;
        }
        if (startsNothing(sign))
            return fail(afterMissing(op), sign.begin);
        return factor();
    }

    Node factor()
    {
        // The reference still names the first token after pos_ moves on, which is how the node
        // gets its begin below.
        const Token &token = peek();
        Node n;
        switch (token.kind) {
        case Tok::Number:
            n = numberNode(token.value);
            // value is reduced and written is not: "2,50" has the value 5/2 but keeps its digits
            // for the messages.
            n.written = token.text;
            ++pos_;
            break;
        case Tok::Variable:
            n = variableNode(token.unknown);
            ++pos_;
            break;
        case Tok::Open: {
            ++pos_;
            // Caught before side() is called, so that "()" gets a message about the empty bracket
            // and not about a missing number.
            if (peek().kind == Tok::Close || atEnd())
                return fail(atEnd() ? "il manque une parenthèse fermante"
                                    : "la parenthèse « () » est vide",
                            token.begin);
            Node inner = side();
            if (failed_)
                return {};
            // side() stops at the first token it cannot use, and only ")" is right here. The
            // message depends on what stands there: a missing bracket at the end, "=" or ";",
            // otherwise the token out of place.
            if (peek().kind != Tok::Close || atEnd())
                return fail(atEnd() || peek().kind == Tok::Equals || peek().kind == Tok::Semicolon
                                ? "il manque une parenthèse fermante"
                                    : "« " + peek().text + " » n'a pas sa place dans la parenthèse",
                            peek().begin);
            ++pos_;
            // The brackets are kept as a node although they do not change the value, because rules
            // on the pupil's writing look at them.
            n = bracketsNode(std::move(inner));
            break;
        }
        case Tok::Close:
            return fail("la parenthèse « ) » n'a pas été ouverte", token.begin);
        case Tok::Word:
            return fail("la lettre « " + token.text + " » n'est ni x ni y", token.begin);
        default:
            if (pos_ == 0 || atEnd())
                return fail("il manque un nombre ou une lettre", token.begin);
            return fail("« " + token.text + " » n'a pas sa place ici", token.begin);
        }
        n.begin = token.begin;
        n.end = tokens_[pos_ - 1].end;
        // Tested after each factor, bracketed ones included, so "x²", "(x+1)^2" and even "3²" are
        // refused. The reason is empty because the message for this kind quotes the whole line,
        // which the parser does not have.
        if (!atEnd() && peek().kind == Tok::Power)
            return fail("", peek().begin, ReadFailure::NotLinear);
        return n;
    }

    const std::vector<Token> &tokens_;
    std::size_t pos_;
    std::size_t to_;
    bool failed_ = false;
    Failure failure_;
};

// The line without its blanks at both ends, for the messages.
std::string_view trimmed(std::string_view text)
{
    std::size_t b = 0;
    while (b < text.size()) {
        const std::size_t n = blankLength(text, b);
        if (n == 0)
            break;
        b += n;
    }
    std::size_t e = text.size();
    while (e > b) {
        bool found = false;
        // Going backwards, a blank's length is not known in advance, so 1, 2 and 3 bytes are
        // tried. A length counts only if a blank starts there and fills it exactly, so a letter is
        // never cut in two.
        for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{3}})
            if (e >= b + n && blankLength(text, e - n) == n) {
                e -= n;
                found = true;
                break;
            }
        if (!found)
            break;
    }
    return text.substr(b, e - b);
}

Reading refused(std::string_view text, const Failure &failure)
{
    // Built afresh, so nothing of a half-read line reaches the caller.
    Reading r;
    r.failure = failure.kind;
    r.position = failure.position;
    if (!failure.whole.empty())
        r.message = failure.whole;
    else
        r.message = "Je ne sais pas lire « " + std::string(trimmed(text)) + " » : " + failure.reason + ".";
    return r;
}

std::size_t codePoints(std::string_view text, std::size_t stopAfter)
{
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Counts the bytes that do not continue a sequence, so "é" counts once although it takes
        // two bytes.
        if ((c & 0xC0) != 0x80)
            ++count;
        // Stops one past the limit: the caller asks only whether the limit is passed, and a huge
        // text is not read to its end.
        if (count > stopAfter)
            break;
    }
    return count;
}

// Turns one text into one Reading. tokens_ is only appended to and failed_ is never cleared, so a
// reader serves for a single read(). The steps share failure_, and the first failure to be
// recorded decides the message.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    Reading read(bool expressionOnly)
    {
        // First of all, because the length bounds the tokens, the depth of the recursion and the
        // size of the tree in all that follows.
        if (codePoints(text_, maxLineLength) > maxLineLength) {
            Failure f;
            f.kind = ReadFailure::TooLong;
            f.whole = "La ligne a plus de 500 caractères : je ne la lis pas.";
            return refused(text_, f);
        }
        if (trimmed(text_).empty()) {
            Failure f;
            f.kind = ReadFailure::Empty;
            f.whole = "La ligne est vide.";
            return refused(text_, f);
        }
        Tokenizer tokenizer(text_);
        Failure failure;
        if (!tokenizer.run(tokens_, failure))
            return refused(text_, failure);
        Line line;
        std::size_t from = 0;
        // run() succeeded, so the list has at least its End token and this cannot go below 0.
        std::size_t to = tokens_.size() - 1; // the End token excluded
        if (!expressionOnly)
            from = label(line, from, to);
        if (failed_)
            return refused(text_, failure_);
        if (expressionOnly) {
            line.kind = Line::Kind::Expression;
            line.expression = whole(from, to);
        } else {
            body(line, from, to);
        }
        if (failed_)
            return refused(text_, failure_);
        // The tree is well formed at this point, but may still hold x·y, a division by 0 or a
        // value too large, which appear only when it is evaluated.
        if (!check(line))
            return refused(text_, failure_);
        Reading r;
        r.line = std::move(line);
        return r;
    }

private:
    const Token &at(std::size_t i) const { return tokens_[i]; }

    void fail(std::string reason, std::size_t position)
    {
        if (failed_)
            return;
        failed_ = true;
        failure_.kind = ReadFailure::Unreadable;
        failure_.reason = std::move(reason);
        failure_.position = position;
    }

    void take(const Parser &parser)
    {
        // Copies the parser's failure unless an earlier one stands. Must be called after each
        // parser has run, or its error would be lost with it.
        if (parser.failed() && !failed_) {
            failed_ = true;
            failure_ = parser.failure();
            if (failure_.kind == ReadFailure::NotLinear)
                notLinear();
        }
    }

    // The first token at depth 0 of kind k in [from, to), or to.
    std::size_t find(Tok k, std::size_t from, std::size_t to) const
    {
        int depth = 0;
        for (std::size_t i = from; i < to; ++i) {
            const Tok kind = at(i).kind;
            // Tested before the depth changes, so a closing brace that ends the range at depth 0
            // can itself be searched for. Callers compare the result with the to they passed in.
            if (depth == 0 && kind == k)
                return i;
            if (kind == Tok::Open || kind == Tok::BraceOpen)
                ++depth;
            else if ((kind == Tok::Close || kind == Tok::BraceClose) && depth > 0)
                --depth;
        }
        return to;
    }

    bool isWord(std::size_t i, std::string_view word) const
    {
        return at(i).kind == Tok::Word && at(i).text == word;
    }

    std::string textOf(std::size_t from, std::size_t to) const
    {
        if (from >= to)
            return {};
        // Cut from the line itself and not put together from tokens, so the blanks inside stay as
        // the pupil typed them.
        return std::string(trimmed(text_.substr(at(from).begin, at(to - 1).end - at(from).begin)));
    }

    // "⇔", "L2 ← L2-10L1 :", "L2-10L1 :", "5L1+L2 :", "E1 :", "(1)" before the
    // line, "(1)" after it.
    std::size_t label(Line &line, std::size_t from, std::size_t &to)
    {
        // Moves past whatever stands before the equation and returns its first token; to is moved
        // back when the label comes after it.
        if (from < to && at(from).kind == Tok::Equivalence) {
            line.equivalenceSign = true;
            ++from;
        }
        // When there is no "=", this is to, and the searches below run over the whole range.
        const std::size_t equals = find(Tok::Equals, from, to);
        const std::size_t arrow = find(Tok::Arrow, from, equals);
        // "L2", or a combination that starts with a multiple: "5L1+L2", "-2L1".
        std::size_t name = from;
        if (name < to && (at(name).kind == Tok::Minus || at(name).kind == Tok::Plus))
            ++name;
        if (name < to && at(name).kind == Tok::Number)
            ++name;
        // "L2" is two tokens, the word "L" and the number 2. In "5L1+L2 : 7y=35", name has moved
        // past the 5, and multiple records that it did.
        const bool named = name + 1 < to && at(name).kind == Tok::Word
            && (at(name).text == "L" || at(name).text == "E" || at(name).text == "l"
                || at(name).text == "e")
            && at(name + 1).kind == Tok::Number;
        const bool multiple = name != from;
        if (arrow < equals || named) {
            // Only a ":" before "=" can end the label; "/" is the same kind of token, hence the
            // test on divide. "L2 ← L2-10L1 : 3y=6" gives the label "L2 ← L2-10L1".
            std::size_t colon = from;
            while (colon < equals && !(at(colon).kind == Tok::Divide && at(colon).divide == ':'))
                ++colon;
            if (colon < equals) {
                line.label = textOf(from, colon);
                from = colon + 1;
            } else if (arrow < equals || multiple) {
                // With an arrow or a multiple the operation may run on for any number of tokens,
                // so without ":" nothing shows where the equation starts.
                fail("après l'opération « " + textOf(from, equals)
                         + " », il manque « : » avant l'équation",
                     at(from).begin);
                return from;
            } else {
                // A plain name is two tokens long, so "L2 3y=6" can do without the ":".
                line.label = textOf(from, from + 2);
                from += 2;
            }
        } else if (from + 3 < to && at(from).kind == Tok::Open && at(from + 1).kind == Tok::Number
                   && at(from + 2).kind == Tok::Close && at(from + 3).spaceBefore) {
            // Reached only if a blank follows the bracket; the four tokens required leave at least
            // one for the equation itself.
            line.label = textOf(from, from + 3);
            from += 3;
            if (from < to && at(from).kind == Tok::Divide && at(from).divide == ':')
                ++from;
        }
        if (to >= from + 4 && at(to - 3).kind == Tok::Open && at(to - 2).kind == Tok::Number
            && at(to - 1).kind == Tok::Close && at(to - 3).spaceBefore && equals < to - 3
            && line.label.empty()) {
            // A label at the end needs a blank before it and an "=" earlier in the line, so "5
            // (1)" stays a product. A label already found at the start takes precedence.
            line.label = textOf(to - 3, to);
            to -= 3;
        }
        // The sign may also come after the label, as in "L1 : ⇔ x=3".
        if (from < to && at(from).kind == Tok::Equivalence) {
            line.equivalenceSign = true;
            ++from;
        }
        return from;
    }

    Node whole(std::size_t from, std::size_t to)
    {
        // Reached with an empty range when a label or braces held nothing more; Parser is not
        // started on it.
        if (from >= to) {
            fail("il manque un nombre ou une lettre", from < tokens_.size() ? at(from).begin : 0);
            return {};
        }
        Parser parser(tokens_, from, to);
        Node n = parser.side();
        take(parser);
        // side() succeeded but left tokens behind, for instance the ")" of "3x)+2", and these must
        // be refused rather than ignored.
        if (!failed_ && !parser.atEnd())
            unexpected(parser.position());
        return n;
    }

    void unexpected(std::size_t i)
    {
        const Token &t = at(i);
        switch (t.kind) {
        case Tok::Close:
            fail("la parenthèse « ) » n'a pas été ouverte", t.begin);
            break;
        case Tok::Equals:
            fail("il y a deux signes « = »", t.begin);
            break;
        case Tok::Word:
            fail("la lettre « " + t.text + " » n'est ni x ni y", t.begin);
            break;
        default:
            fail("« " + t.text + " » n'a pas sa place ici", t.begin);
        }
    }

    Equation equation(std::size_t from, std::size_t to)
    {
        Equation e;
        const std::size_t equals = find(Tok::Equals, from, to);
        if (equals == to) {
            fail("il manque le signe « = »", from < to ? at(from).begin : text_.size());
            return e;
        }
        if (equals == from) {
            fail("avant « = », il manque un nombre ou une lettre", at(equals).begin);
            return e;
        }
        if (equals + 1 == to) {
            fail("après « = », il manque un nombre ou une lettre", at(equals).begin);
            return e;
        }
        // The left side is read before a second "=" is looked for, so an error in it is reported
        // first.
        e.left = whole(from, equals);
        if (!failed_ && find(Tok::Equals, equals + 1, to) != to) {
            fail("il y a deux signes « = »", at(find(Tok::Equals, equals + 1, to)).begin);
            return e;
        }
        e.right = whole(equals + 1, to);
        return e;
    }

    // "(13;-5)" from the token at from, its ")" being to - 1.
    bool pair(Line &line, std::size_t from, std::size_t to)
    {
        // Returns false, with no failure recorded, when the tokens do not have the form of a pair,
        // so the caller may try another reading. It returns true when they do, even if a value
        // could not be read: callers then have to look at failed_.
        if (to - from < 4 || at(from).kind != Tok::Open || at(to - 1).kind != Tok::Close)
            return false;
        std::size_t separator = find(Tok::Semicolon, from + 1, to - 1);
        // The comma is tried only when there is no ";", so "(13,-5)" is a pair too.
        if (separator == to - 1)
            separator = find(Tok::Comma, from + 1, to - 1);
        if (separator == to - 1)
            return false;
        Parser first(tokens_, from + 1, separator);
        line.pairX = first.value();
        take(first);
        if (!failed_ && !first.atEnd())
            unexpected(first.position());
        Parser second(tokens_, separator + 1, to - 1);
        if (!failed_ && second.atEnd())
            fail("après « ; », il manque la seconde valeur du couple", at(separator).begin);
        if (failed_)
            return true;
        line.pairY = second.value();
        take(second);
        if (!failed_ && !second.atEnd())
            unexpected(second.position());
        // Set last, so a Conclusion from here has both its values.
        line.kind = Line::Kind::Conclusion;
        return true;
    }

    // A value "x=13": the unknown alone, a number computed.
    static std::optional<Unknown> givenUnknown(const Equation &e)
    {
        // "13=x" and "2x=26" do not count, nor does "x=26:2", whose right side is still to be
        // computed. Such equations remain steps of the work and not its answer.
        if (e.left.kind == Node::Kind::Variable && isFinishedNumber(e.right))
            return e.left.unknown;
        return std::nullopt;
    }

    void body(Line &line, std::size_t from, std::size_t to)
    {
        // « Le système a pour solution le couple (13;-5). »
        if (from < to && at(from).kind == Tok::Word && !(isWord(from, "S") && from + 1 < to
                                                         && at(from + 1).kind == Tok::Equals)) {
            // Skips the words of the sentence up to its first bracket. Variables are skipped as
            // well, since a lone "y" in the text is read as one.
            std::size_t i = from;
            while (i < to && (at(i).kind == Tok::Word || at(i).kind == Tok::Variable
                              || at(i).kind == Tok::Divide))
                ++i;
            if (i < to && (at(i).kind == Tok::Open || at(i).kind == Tok::BraceOpen)) {
                // The full stop would otherwise stand where the closing bracket is expected.
                if (to > i && at(to - 1).kind == Tok::Period)
                    --to;
                const bool braces = at(i).kind == Tok::BraceOpen;
                if (braces && at(to - 1).kind == Tok::BraceClose)
                    body(line, i, to);
                else if (!pair(line, i, to))
                    fail("je n'y trouve pas le couple « (x ; y) »", at(i).begin);
                // Replaces the form set by the inner reading, since the words around the pair
                // decide it. The kind is Conclusion only if the pair was read in full.
                if (line.kind == Line::Kind::Conclusion)
                    line.conclusionForm = Line::ConclusionForm::Sentence;
                return;
            }
            unexpected(from);
            return;
        }
        // "S={(13;-5)}"
        if (isWord(from, "S") && from + 2 < to && at(from + 1).kind == Tok::Equals) {
            // An error inside the values makes pair() return true, so its own message is kept; the
            // general one is for a line that does not have the form of the set.
            if (at(from + 2).kind != Tok::BraceOpen || at(to - 1).kind != Tok::BraceClose
                || !pair(line, from + 3, to - 1)) {
                if (!failed_)
                    fail("après « S= », on écrit l'ensemble des solutions : « S={(x ; y)} »",
                         at(from + 1).begin);
                return;
            }
            line.conclusionForm = Line::ConclusionForm::SolutionSet;
            return;
        }
        // "{…}" around the whole line: a system, or a pair in braces.
        if (from < to && at(from).kind == Tok::BraceOpen) {
            // The brace that closes the first one must be the last token, so "{x=1} ; {y=2}" is
            // not taken for one system.
            if (at(to - 1).kind != Tok::BraceClose || find(Tok::BraceClose, from + 1, to) != to - 1) {
                fail("il manque l'accolade fermante « } »", at(from).begin);
                return;
            }
            if (at(from + 1).kind == Tok::Open && pair(line, from + 1, to - 1)) {
                line.conclusionForm = Line::ConclusionForm::SolutionSet;
                return;
            }
            if (failed_)
                return;
            ++from;
            --to;
            // Values have no "=", equations do. When there is one, the braces are already left out
            // of the range and the reading goes on below as for a bare line.
            if (find(Tok::Equals, from, to) == to) {
                // "{13;-5}"
                const std::size_t sep = find(Tok::Semicolon, from, to);
                if (sep != to) {
                    Parser first(tokens_, from, sep);
                    line.pairX = first.value();
                    take(first);
                    Parser second(tokens_, sep + 1, to);
                    if (!failed_) {
                        line.pairY = second.value();
                        take(second);
                    }
                    line.kind = Line::Kind::Conclusion;
                    line.conclusionForm = Line::ConclusionForm::SolutionSet;
                    return;
                }
            }
        }
        // Without this test on "=", a line such as "(x+1)=2" would be tried as a pair. When pair()
        // returns false, "(3+2)" goes on to be read as an expression.
        if (from < to && at(from).kind == Tok::Open && find(Tok::Equals, from, to) == to
            && pair(line, from, to))
            return;
        if (failed_)
            return;
        // Two equations: "a ; b", "a et b".
        std::size_t split = find(Tok::Semicolon, from, to);
        std::size_t next = split + 1;
        if (split == to) {
            // "et" is looked for only when there is no ";", so a ";" decides where the first
            // equation ends.
            for (std::size_t i = from; i < to; ++i)
                if (isWord(i, "et")) {
                    split = i;
                    next = i + 1;
                    break;
                }
        }
        if (split != to) {
            // A first guess: the kind changes to Conclusion below if both equations turn out to
            // give a value.
            line.kind = Line::Kind::System;
            line.equations.push_back(equation(from, split));
            if (failed_)
                return;
            if (next >= to) {
                fail("après « " + at(split).text + " », il manque la seconde équation",
                     at(split).begin);
                return;
            }
            if (find(Tok::Semicolon, next, to) != to) {
                fail("il y a plus de deux équations", at(find(Tok::Semicolon, next, to)).begin);
                return;
            }
            line.equations.push_back(equation(next, to));
            if (failed_)
                return;
            const auto first = givenUnknown(line.equations[0]);
            const auto second = givenUnknown(line.equations[1]);
            // The two must give different unknowns: "x=1 ; x=2" remains a system.
            if (first && second && *first != *second) {
                line.kind = Line::Kind::Conclusion;
                line.conclusionForm = Line::ConclusionForm::Equalities;
                const bool xFirst = *first == Unknown::X;
                // Put in the order x, y whatever the order written: "y=-5 ; x=13" has xFirst
                // false, so pairX is the right side of the second equation, 13. The equations
                // themselves stay in the line too.
                line.pairX = line.equations[xFirst ? 0 : 1].right;
                line.pairY = line.equations[xFirst ? 1 : 0].right;
            }
            return;
        }
        // A line with no "=" is a calculation, not an error.
        if (find(Tok::Equals, from, to) == to) {
            line.kind = Line::Kind::Expression;
            line.expression = whole(from, to);
            return;
        }
        line.kind = Line::Kind::Equation;
        line.equations.push_back(equation(from, to));
    }

    // Returns false in each case, so that check() can hand its result straight on. The position is
    // that of the node where the evaluation failed.
    bool refuse(const Evaluation &e)
    {
        failed_ = true;
        failure_.position = e.begin;
        switch (e.failure) {
        case EvaluationFailure::NotLinear:
            failure_.kind = ReadFailure::NotLinear;
            break;
        case EvaluationFailure::DivisionByZero:
            failure_.kind = ReadFailure::Unreadable;
            failure_.reason = "on ne peut pas diviser par 0";
            return false;
        case EvaluationFailure::TooLarge:
            failure_.kind = ReadFailure::TooLarge;
            failure_.whole = "Les nombres de « " + std::string(trimmed(text_))
                + " » deviennent trop grands pour que je calcule exactement avec eux.";
            return false;
        }
        notLinear();
        return false;
    }

    void notLinear()
    {
        // Changes the kind and the message but leaves the position alone, so whoever found the
        // failure must have set it.
        failure_.kind = ReadFailure::NotLinear;
        failure_.whole = "« " + std::string(trimmed(text_))
            + " » n'est pas une équation linéaire : dans un système linéaire, on ne multiplie"
              " pas une inconnue par une inconnue, on ne l'élève pas à une puissance et on ne"
              " divise pas par elle.";
    }

    // Every part evaluated, so that the caller has only linear lines.
    bool check(const Line &line)
    {
        // The form evaluated is left minus right, so a difference that does not fit is refused
        // even when each side fits.
        for (const Equation &e : line.equations) {
            const Evaluation v = evaluate(e);
            if (!v.form)
                return refuse(v);
        }
        // These three are optional and only those present are evaluated. A pair has passed the
        // test for unknowns by now, but "(1:0 ; 2)" is still stopped here.
        for (const auto *n : {&line.pairX, &line.pairY, &line.expression})
            if (*n) {
                const Evaluation v = evaluate(**n);
                if (!v.form)
                    return refuse(v);
            }
        return true;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    bool failed_ = false;
    Failure failure_;
};

Reading readWith(std::string_view text, bool expressionOnly)
{
    // A new reader for each call, as it keeps its tokens and its failure.
    LineReader reader(text);
    Reading r = reader.read(expressionOnly);
    return r;
}

} // namespace

// For a line of the pupil's work: label, equation, system, conclusion or expression, told apart by
// its form.
Reading readLine(std::string_view text)
{
    return readWith(text, false);
}

Reading readExpression(std::string_view text)
{
    // The whole text must be one side: no label is looked for, and a "=" or a pair is refused.
    return readWith(text, true);
}

} // namespace trevane
