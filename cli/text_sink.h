#pragma once
// Where a command's text goes: the terminal's streams for the program, a string for the web
// page. Commands write only text, so producing it needs no stream machinery.

#include <concepts>
#include <string>
#include <string_view>

namespace baud430::cli {

class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void write(std::string_view text) = 0;

    TextSink& operator<<(std::string_view text)
    {
        write(text);
        return *this;
    }
    TextSink& operator<<(char c)
    {
        write(std::string_view(&c, 1));
        return *this;
    }
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextSink&
    operator<<(Number n)
    {
        write(std::to_string(n));
        return *this;
    }
};

/// Collects the text in a string.
class StringSink : public TextSink {
public:
    void write(std::string_view text) override { this->text += text; }
    std::string text;
};

}  // namespace baud430::cli
