#pragma once
// The options a command was given, by their declared names, each checked by its declaration:
// what the parser hands a command, and what the page hands it without the parser.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace baud430::cli {

class GivenOptions {
public:
    /// `name` as declared ("--frame", "BRCLK"); a flag's value is empty, a flag with a form's is
    /// the form.
    void set(std::string_view name, std::string value)
    {
        values_.emplace_back(name, std::move(value));
    }

    bool has(std::string_view name) const { return find(name) != nullptr; }

    /// The text given for `name`, or `fallback`.
    std::string text(std::string_view name, std::string fallback = "") const
    {
        const std::string* value = find(name);
        return value ? *value : fallback;
    }

private:
    const std::string* find(std::string_view name) const
    {
        for (const auto& [given, value] : values_)
            if (given == name)
                return &value;
        return nullptr;
    }

    std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace baud430::cli
