#include "charstore/font_properties.h"

#include <charconv>

namespace charstore {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

bool is_integer(std::string_view value) {
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) value.remove_prefix(1);
    if (value.empty()) return false;
    for (char c : value)
        if (c < '0' || c > '9') return false;
    return true;
}

// A quoted text that ends with the line: every quote inside it is doubled.
bool is_quoted_text(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
    const std::string_view inside = value.substr(1, value.size() - 2);
    for (size_t i = 0; i < inside.size(); ++i) {
        if (inside[i] != '"') continue;
        if (i + 1 >= inside.size() || inside[i + 1] != '"') return false;
        ++i;
    }
    return true;
}

std::string quoted(std::string_view text) {
    std::string value = "\"";
    for (char c : text) {
        value += c;
        if (c == '"') value += '"';
    }
    return value + '"';
}

FontProperty* find_mutable(FontInfo& font, std::string_view name) {
    for (FontProperty& property : font.properties)
        if (property.name == name) return &property;
    return nullptr;
}

void set_value(FontInfo& font, std::string_view name, std::string value) {
    if (FontProperty* property = find_mutable(font, name)) {
        property->value = std::move(value);
    } else {
        font.properties.push_back({std::string(name), std::move(value)});
    }
}

}  // namespace

std::optional<FontProperty> read_property_line(std::string_view line) {
    line = trimmed(line);
    size_t end_of_name = 0;
    while (end_of_name < line.size() && !is_blank(line[end_of_name])) ++end_of_name;
    if (end_of_name == 0 || end_of_name == line.size()) return std::nullopt;
    const std::string_view value = trimmed(line.substr(end_of_name));
    if (!is_integer(value) && !is_quoted_text(value)) return std::nullopt;
    return FontProperty{std::string(line.substr(0, end_of_name)), std::string(value)};
}

std::string property_line(const FontProperty& property) {
    return property.name + ' ' + property.value;
}

const FontProperty* find_property(const FontInfo& font, std::string_view name) {
    for (const FontProperty& property : font.properties)
        if (property.name == name) return &property;
    return nullptr;
}

int32_t property_number(const FontInfo& font, std::string_view name) {
    const FontProperty* property = find_property(font, name);
    if (property == nullptr || !is_integer(property->value)) return 0;
    std::string_view digits = property->value;
    if (digits[0] == '+') digits.remove_prefix(1);
    int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return static_cast<int32_t>(value);
}

std::string property_text(const FontProperty& property) {
    if (!is_quoted_text(property.value)) return property.value;
    std::string text;
    const std::string_view inside =
        std::string_view(property.value).substr(1, property.value.size() - 2);
    for (size_t i = 0; i < inside.size(); ++i) {
        text += inside[i];
        if (inside[i] == '"') ++i;
    }
    return text;
}

void set_number_property(FontInfo& font, std::string_view name, int32_t value) {
    set_value(font, name, std::to_string(value));
}

void set_text_property(FontInfo& font, std::string_view name, std::string_view text) {
    set_value(font, name, quoted(text));
}

void clear_font_info(FontInfo& font) { font = FontInfo{}; }

}  // namespace charstore
