/*
 * Wraps a Boost.JSON object so that callers can read and build messages without seeing Boost's
 * types. Text comes in through Parse, which yields a message just for a JSON object; the typed
 * getters then look a key up and answer with nothing when the member is absent or of another type.
 * A message to be sent starts empty, is filled by chained Set calls and becomes text in Text.
 */
#include "platform/net/JsonMessage.h"

// Boost.JSON without a library to link: its sources compiled once, here.
#include <boost/json/src.hpp>

#include <cmath>

// Defined here so that Boost's headers stay out of the class's header.
struct JsonMessage::Object {
    boost::json::object value;
};

JsonMessage::JsonMessage() : object(std::make_unique<Object>()) {}
JsonMessage::~JsonMessage() = default;
// Moving takes the pointer along, so a moved-from message has no object and must be assigned to
// before its next use.
JsonMessage::JsonMessage(JsonMessage&&) noexcept = default;
JsonMessage& JsonMessage::operator=(JsonMessage&&) noexcept = default;

std::optional<JsonMessage> JsonMessage::Parse(std::string_view text, std::string* error)
{
    boost::json::parse_options options;
    options.max_depth = MAX_DEPTH;
    boost::system::error_code ec;
    // With ec given, bad syntax is reported through it rather than thrown; text after the first
    // value is an error too.
    boost::json::value parsed = boost::json::parse(text, ec, {}, options);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        if (error) *error = "not an object";
        return std::nullopt;
    }
    JsonMessage message;
    message.object->value = std::move(parsed.as_object());
    return message;
}

std::optional<std::string> JsonMessage::String(std::string_view key) const
{
    const boost::json::value* v = object->value.if_contains(key);
    if (!v || !v->is_string()) return std::nullopt;
    return std::string(v->as_string());
}

std::vector<std::string> JsonMessage::Strings(std::string_view key) const
{
    std::vector<std::string> strings;
    const boost::json::value* v = object->value.if_contains(key);
    if (!v || !v->is_array()) return strings;
    for (const boost::json::value& item : v->as_array()) {
        // ["a", 1, "b"] gives an empty vector, not the two strings.
        if (!item.is_string()) return {};
        strings.emplace_back(item.as_string());
    }
    return strings;
}

std::optional<JsonMessage> JsonMessage::Member(std::string_view key) const
{
    const boost::json::value* v = object->value.if_contains(key);
    if (!v || !v->is_object()) return std::nullopt;
    JsonMessage inner;
    inner.object->value = v->as_object();
    return inner;
}

std::optional<double> JsonMessage::Number(std::string_view key) const
{
    const boost::json::value* v = object->value.if_contains(key);
    if (!v || !v->is_number()) return std::nullopt;
    boost::system::error_code ec;
    // Integers convert as well: 3 is read as 3.0.
    const double d = v->to_number<double>(ec);
    if (ec || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<bool> JsonMessage::Bool(std::string_view key) const
{
    const boost::json::value* v = object->value.if_contains(key);
    if (!v || !v->is_bool()) return std::nullopt;
    return v->as_bool();
}

JsonMessage& JsonMessage::Set(std::string_view key, std::string_view value)
{
    // operator[] adds the key when it is missing, so a second Set of the same key replaces the
    // value.
    object->value[key] = value;
    return *this;
}

JsonMessage& JsonMessage::Set(std::string_view key, double value)
{
    object->value[key] = value;
    return *this;
}

JsonMessage& JsonMessage::Set(std::string_view key, bool value)
{
    object->value[key] = value;
    return *this;
}

JsonMessage& JsonMessage::Set(std::string_view key, const std::vector<std::string>& values)
{
    boost::json::array list;
    for (const std::string& s : values)
        list.emplace_back(s);
    object->value[key] = std::move(list);
    return *this;
}

JsonMessage& JsonMessage::Set(std::string_view key, const JsonMessage& inner)
{
    object->value[key] = inner.object->value;
    return *this;
}

std::string JsonMessage::Text() const
{
    return boost::json::serialize(object->value);
}
