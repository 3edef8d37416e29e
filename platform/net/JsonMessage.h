// One message of the phones' protocol: a JSON object read with bounds, or built to be sent.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonMessage {
  public:
    // Nesting a message may have; the protocol's own use two levels.
    static constexpr int MAX_DEPTH = 4;

    JsonMessage();
    ~JsonMessage();
    JsonMessage(JsonMessage&&) noexcept;
    JsonMessage& operator=(JsonMessage&&) noexcept;

    // The object the text holds; none, with the reason, for anything else (not JSON, not an
    // object, nested deeper than MAX_DEPTH).
    static std::optional<JsonMessage> Parse(std::string_view text, std::string* error = nullptr);

    // A member of that type; none when missing or of another type.
    std::optional<std::string> String(std::string_view key) const;
    std::optional<double> Number(std::string_view key) const; // finite numbers only
    std::optional<bool> Bool(std::string_view key) const;
    // An array's strings; empty when missing, not an array, or an element is not a string.
    std::vector<std::string> Strings(std::string_view key) const;
    // A member object, copied; none when missing or not an object.
    std::optional<JsonMessage> Member(std::string_view key) const;

    JsonMessage& Set(std::string_view key, std::string_view value);
    JsonMessage& Set(std::string_view key, const char* value)
    {
        return Set(key, std::string_view(value));
    }
    JsonMessage& Set(std::string_view key, double value);
    JsonMessage& Set(std::string_view key, int value)
    {
        return Set(key, static_cast<double>(value));
    }
    JsonMessage& Set(std::string_view key, uint32_t value)
    {
        return Set(key, static_cast<double>(value));
    }
    JsonMessage& Set(std::string_view key, bool value);
    JsonMessage& Set(std::string_view key, const std::vector<std::string>& values);
    JsonMessage& Set(std::string_view key, const JsonMessage& object);

    std::string Text() const;

  private:
    struct Object;
    std::unique_ptr<Object> object;
};
