#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarvel::cli {

// A JSON object written member by member, in the order added.
class JsonObject {
public:
    JsonObject& AddString(std::string_view key, std::string_view value);
    JsonObject& AddInteger(std::string_view key, std::int64_t value);
    // Fixed-point with the given number of decimals.
    JsonObject& AddNumber(std::string_view key, double value, int decimals);
    JsonObject& AddNull(std::string_view key);
    JsonObject& AddBool(std::string_view key, bool value);
    // value must already be JSON (an object or an array).
    JsonObject& AddRaw(std::string_view key, std::string_view value);

    std::string Text() const {
        std::string text = m_text;
        return text.append("}");
    }

private:
    void AddKey(std::string_view key);

    std::string m_text = "{";
};

// A JSON array of values that are already JSON, in the order added.
class JsonArray {
public:
    JsonArray& Add(std::string_view value);

    std::string Text() const {
        std::string text = m_text;
        return text.append("]");
    }

private:
    std::string m_text = "[";
};

// A JSON string literal, quotes included. Valid UTF-8 is kept; each invalid piece becomes U+FFFD,
// so the literal is always valid UTF-8 whatever bytes the text holds.
std::string JsonString(std::string_view text);

}  // namespace quarvel::cli
