#pragma once
// A window for the Calculate command made of plain strings, which remembers what was done to it.

#include <map>
#include <string>
#include <vector>

#include "calc/window_calculation/calculate_command.h"

namespace baud430 {

class FakeView : public CalcView {
public:
    FakeView(std::string brclk, std::string baudRate)
    {
        texts[Field::BRCLK] = std::move(brclk);
        texts[Field::Baud_Rate] = std::move(baudRate);
        for (Field f : kResultFields)
            texts[f] = "old";
    }

    std::string readText(Field field) override
    {
        log.push_back("read " + std::string(FieldName(field)));
        return texts.at(field);
    }
    void writeText(Field field, const std::string& text) override
    {
        if (writesBeforeFailure == 0)
            throw std::runtime_error("the field cannot be written");
        --writesBeforeFailure;
        log.push_back("write " + std::string(FieldName(field)));
        texts[field] = text;
    }
    void showMessage(const Message& message) override
    {
        log.push_back("message " + std::string(message.name));
        messages.emplace_back(message.text);
    }

    /// The five result fields, in the order they are written.
    std::vector<std::string> results() const
    {
        return {texts.at(Field::UBR1), texts.at(Field::UBR0), texts.at(Field::UMCTL),
                texts.at(Field::P_Error), texts.at(Field::N_Error)};
    }

    std::map<Field, std::string> texts;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    int writesBeforeFailure = -1;  ///< negative: never fails
};

}  // namespace baud430
