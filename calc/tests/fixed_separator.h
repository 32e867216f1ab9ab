#pragma once
// Regional settings with a separator chosen by the test.

#include <string>

#include "calc/regional_settings.h"

namespace baud430 {

class FixedSeparator : public RegionalSettings {
public:
    explicit FixedSeparator(std::string separator) : separator_(std::move(separator)) {}
    std::string decimalSeparator() const override { return separator_; }

private:
    std::string separator_;
};

}  // namespace baud430
