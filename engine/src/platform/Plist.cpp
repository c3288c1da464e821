/*
 * Converts between XML property lists and Value trees. For reading, tryParse first protects
 * whitespace-only text, lets tinyxml2 build the document, and has Reader descend through it
 * recursively; parse wraps this and logs the error. For writing, serialize has Writer walk the
 * tree into an XMLPrinter and puts the XML header in front. The two sides must stay matched:
 * strings that XML cannot carry go out as base64 <data>, and Reader turns <data> back into a
 * string.
 */
#include "engine/platform/Plist.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"

namespace engine::plist {

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True when the text survives a trip through XML character data unchanged: valid UTF-8 of characters XML allows
// and no carriage return (parsers normalise it to a line feed).
bool isXmlSafeText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n') return false;
            ++i;
            continue;
        }
        // The lead byte gives the sequence length. A continuation byte in lead position, 0x80 to
        // 0xBF, gets length 0 and is refused, as is a sequence cut off by the end of the text.
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (length == 0 || c > 0xF4 || i + length > text.size()) return false;
        // Keeps the payload bits of the lead byte. For the bytes C3 A9 the mask is 0x1F, leaving
        // 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        unsigned code = c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length. A lower value is an overlong form, such as
        // C0 80 for 0, and is not valid UTF-8.
        static const unsigned kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || code > 0x10FFFF) return false;
        // Surrogates are not characters in UTF-8, and XML excludes 0xFFFE and 0xFFFF.
        if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return false;
        i += length;
    }
    return true;
}

// The length of the tag `name` ("<string", "</key", ...) closed by '>' after optional whitespace at text[at]; 0
// when there is none there.
std::size_t tagLength(std::string_view text, std::size_t at, std::string_view name)
{
    // at must not exceed text.size(), or substr throws. For "<key >" and the name "<key" the
    // result is 6; "<keys>" gives 0 because an 's' follows the name.
    if (text.substr(at, name.size()) != name) return 0;
    std::size_t end = at + name.size();
    while (end < text.size() && isXmlSpace(text[end])) ++end;
    return end < text.size() && text[end] == '>' ? end + 1 - at : 0;
}

// tinyxml2 drops text that is whitespace alone, even when it preserves whitespace. The text of a <string> or a
// <key> that is whitespace alone is wrapped in a CDATA section, which it keeps as written (line ends normalised,
// lines counted as before). Comments and CDATA sections are passed over untouched.
std::string keepWhitespaceText(std::string_view text)
{
    struct Tags {
        std::string_view open, close;
    };
    static constexpr Tags kTextElements[] = {{"<string", "</string"}, {"<key", "</key"}};
    std::string out;
    out.reserve(text.size());
    // Text is copied lazily: out grows only when a section is inserted, and the rest follows after
    // the loop.
    std::size_t copied = 0; // text before it is in out
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        auto skipPast = [&](std::string_view end) {
            // An unterminated comment or section moves at to the end of the text, which ends the
            // outer loop and leaves the error for the parser to report.
            std::size_t found = text.find(end, at);
            at = found == std::string_view::npos ? text.size() : found + end.size();
        };
        if (text.substr(at, 4) == "<!--") {
            skipPast("-->");
            continue;
        }
        if (text.substr(at, 9) == "<![CDATA[") {
            skipPast("]]>");
            continue;
        }
        std::size_t next = at + 1;
        for (const Tags& tags : kTextElements) {
            std::size_t open = tagLength(text, at, tags.open);
            if (open == 0) continue;
            std::size_t start = at + open, end = start;
            while (end < text.size() && isXmlSpace(text[end])) ++end;
            // Wraps only when the whitespace runs right up to the closing tag. "<string>
            // </string>" becomes "<string><![CDATA[  ]]></string>", while "<string></string>" and
            // "<string> a</string>" stay as they are.
            if (end > start && tagLength(text, end, tags.close) > 0) {
                out.append(text.substr(copied, start - copied));
                out.append("<![CDATA[").append(text.substr(start, end - start)).append("]]>");
                // The whitespace is already in out, so copying resumes at the closing tag.
                copied = end;
            }
            next = end;
            break;
        }
        at = next;
    }
    out.append(text.substr(copied));
    return out;
}

// Accepts null, which GetText returns for an element without text. A leading '+' is dropped
// because from_chars does not take one.
std::string_view trimmed(const char* text)
{
    std::string_view view = text ? text : "";
    while (!view.empty() && isXmlSpace(view.front())) view.remove_prefix(1);
    while (!view.empty() && isXmlSpace(view.back())) view.remove_suffix(1);
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    return view;
}

// The number must span the whole text, so "12px" fails instead of giving 12. from_chars also
// ignores the locale, so the decimal separator is a point everywhere.
template <typename T>
bool parseNumber(std::string_view text, T& out)
{
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Turns one element and its children into a Value. Each read method returns false after storing
// the reason in error, and its callers pass that false straight up, so the first failure ends the
// read.
class Reader {
public:
    bool read(const tinyxml2::XMLElement* element, Value& out)
    {
        std::string_view name = element->Name();
        if (name == "dict") return readDict(element, out);
        if (name == "array") return readArray(element, out);
        if (name == "string" || name == "date") {
            // GetText is null for an empty element, which stands for an empty string here. A date
            // is kept as its text.
            const char* text = element->GetText();
            out = Value(std::string(text ? text : ""));
            return true;
        }
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        if (name == "integer") return readInteger(element, out);
        if (name == "real") return readReal(element, out);
        if (name == "data") {
            std::string bytes;
            if (!base64::decode(element->GetText() ? element->GetText() : "", bytes)) return fail(element, "bad base64");
            // The decoded bytes become an ordinary string value, the counterpart of
            // Writer::writeString.
            out = Value(std::move(bytes));
            return true;
        }
        return fail(element, "unknown element <" + std::string(name) + ">");
    }

    // Set when read returns false, with the line number of the offending element.
    std::string error;

private:
    bool fail(const tinyxml2::XMLElement* element, const std::string& what)
    {
        error = what + " at line " + std::to_string(element->GetLineNum());
        return false;
    }

    bool readDict(const tinyxml2::XMLElement* element, Value& out)
    {
        ValueMap map;
        // Keys and values are alternating siblings. Each pass uses up two: key is moved to the
        // value element, and the loop step then goes on to the next key.
        for (auto* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) return fail(key, "<dict> entry without <key>");
            auto* valueElement = key->NextSiblingElement();
            if (!valueElement) return fail(key, "<key> without a value");
            Value value;
            if (!read(valueElement, value)) return false;
            // If a key occurs twice, the later value replaces the earlier one.
            map[key->GetText() ? key->GetText() : ""] = std::move(value);
            key = valueElement;
        }
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const tinyxml2::XMLElement* element, Value& out)
    {
        ValueVector vector;
        for (auto* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
            Value value;
            if (!read(item, value)) return false;
            vector.push_back(std::move(value));
        }
        out = Value(std::move(vector));
        return true;
    }

    // Picks the narrowest type that holds the number: 5 becomes an int, 3000000000 an unsigned,
    // and 5000000000 or -3000000000 a double.
    bool readInteger(const tinyxml2::XMLElement* element, Value& out)
    {
        std::string_view text = trimmed(element->GetText());
        long long integer = 0;
        if (parseNumber(text, integer)) {
            if (integer >= INT_MIN && integer <= INT_MAX) out = Value(static_cast<int>(integer));
            else if (integer > 0 && integer <= static_cast<long long>(UINT_MAX)) out = Value(static_cast<unsigned>(integer));
            else out = Value(static_cast<double>(integer));
            return true;
        }
        double real = 0;
        // Also reached by whole numbers in real notation, such as "5.0". The trunc test turns away
        // "1.5", and isfinite turns away "inf".
        if (parseNumber(text, real) && std::isfinite(real) && real == std::trunc(real)) {
            out = Value(real); // beyond 64 bits
            return true;
        }
        return fail(element, "bad integer '" + std::string(text) + "'");
    }

    bool readReal(const tinyxml2::XMLElement* element, Value& out)
    {
        std::string_view text = trimmed(element->GetText());
        double real = 0;
        // Unlike readInteger, this lets "inf" and "nan" through, which floatText and doubleText
        // can produce.
        if (!parseNumber(text, real)) return fail(element, "bad real '" + std::string(text) + "'");
        out = Value(real);
        return true;
    }
};

// The shortest text whose nearest double converts to this very float (the reader parses reals as doubles, and the
// shortest float text alone can round differently on that path).
std::string floatText(float value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Non-finite values leave here as well; NaN equals nothing, so the comparison could not
    // confirm it.
    if (!std::isfinite(value) || static_cast<float>(std::strtod(text.c_str(), nullptr)) == value) return text;
    // Nine significant digits are enough to tell any two floats apart.
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

// to_chars gives the shortest text that parses back to the same double, so no precision argument
// is needed.
std::string doubleText(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Walks a Value recursively and emits it as elements. It keeps only a reference to the printer,
// which must outlive it.
class Writer {
public:
    explicit Writer(tinyxml2::XMLPrinter& printer) : _printer(printer) {}

    void write(const Value& value)
    {
        switch (value.getType()) {
        // A null writes nothing, so an array of 1, null, 2 is read back with two items.
        case Value::Type::NONE: break;
        case Value::Type::BOOLEAN: empty(value.asBool() ? "true" : "false"); break;
        case Value::Type::INTEGER:
        case Value::Type::UNSIGNED: element("integer", value.asString()); break;
        case Value::Type::FLOAT: element("real", floatText(value.asFloat())); break;
        case Value::Type::DOUBLE: element("real", doubleText(value.asDouble())); break;
        case Value::Type::STRING: writeString(value.asString()); break;
        case Value::Type::VECTOR:
            _printer.OpenElement("array");
            for (const Value& item : value.asValueVector()) write(item);
            _printer.CloseElement();
            break;
        case Value::Type::MAP: {
            std::vector<const ValueMap::value_type*> entries;
            for (const auto& entry : value.asValueMap()) entries.push_back(&entry);
            // Sorting by key makes the output depend on the content alone and not on the
            // container's iteration order.
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            _printer.OpenElement("dict");
            for (const auto* entry : entries) writeEntry(entry->first, entry->second);
            _printer.CloseElement();
            break;
        }
        case Value::Type::INT_KEY_MAP: {
            std::vector<const ValueMapIntKey::value_type*> entries;
            for (const auto& entry : value.asIntKeyMap()) entries.push_back(&entry);
            // Sorted as numbers, so 9 comes before 10. The keys are written as text, so reading
            // gives a string-keyed map.
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            _printer.OpenElement("dict");
            for (const auto* entry : entries) writeEntry(std::to_string(entry->first), entry->second);
            _printer.CloseElement();
            break;
        }
        }
    }

private:
    void writeEntry(const std::string& key, const Value& value)
    {
        // The key is dropped together with its null value; a <key> with nothing after it would
        // make readDict fail.
        if (value.isNull()) return;
        // Unlike a string value, a key has no base64 form to fall back on.
        if (!isXmlSafeText(key)) {
            logLevel(LogLevel::Warning, "plist: key of %zu bytes cannot be written as XML text; entry left out",
                     key.size());
            return;
        }
        element("key", key);
        write(value);
    }

    // Control characters, carriage returns or invalid UTF-8 send the text to base64, so the bytes
    // survive unchanged.
    void writeString(const std::string& text)
    {
        if (isXmlSafeText(text)) element("string", text);
        else element("data", base64::encode(text));
    }

    void element(const char* name, const std::string& text)
    {
        _printer.OpenElement(name);
        // Passing a C string is enough because isXmlSafeText rejects embedded NUL characters.
        // PushText escapes markup characters such as '<' and '&'.
        _printer.PushText(text.c_str());
        _printer.CloseElement(true);
    }

    void empty(const char* name)
    {
        _printer.OpenElement(name);
        _printer.CloseElement();
    }

    tinyxml2::XMLPrinter& _printer;
};

} // namespace

bool tryParse(std::string_view text, Value& out, std::string& error)
{
    // Reset first, so out is null on failure and for an empty property list. The result tells the
    // two apart.
    out = Value();
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::string kept = keepWhitespaceText(text);
    if (document.Parse(kept.data(), kept.size()) != tinyxml2::XML_SUCCESS) {
        error = document.ErrorStr() ? document.ErrorStr() : "XML error";
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root) {
        error = "no root element";
        return false;
    }
    // The <plist> wrapper is optional: a document whose root is a bare <dict> is read the same
    // way.
    if (std::strcmp(root->Name(), "plist") == 0) {
        root = root->FirstChildElement();
        if (!root) return true; // an empty property list
    }
    Reader reader;
    // Read into a local, so a failure halfway through does not leave a partial tree in out.
    Value value;
    if (!reader.read(root, value)) {
        error = reader.error;
        return false;
    }
    out = std::move(value);
    return true;
}

// Returns null both for malformed text, after logging it, and for an empty list. Callers that must
// distinguish them use tryParse.
Value parse(std::string_view text, std::string_view source)
{
    Value out;
    std::string error;
    if (!tryParse(text, out, error)) {
        // source need not end in a NUL, hence the explicit length.
        logLevel(LogLevel::Warning, "plist: malformed property list '%.*s': %s", static_cast<int>(source.size()),
                 source.data(), error.c_str());
    }
    return out;
}

// A null root gives an empty <plist>, which tryParse reads back as null.
std::string serialize(const Value& root)
{
    tinyxml2::XMLPrinter printer;
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    Writer(printer).write(root);
    printer.CloseElement();
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n") +
           printer.CStr();
}

} // namespace engine::plist
