#pragma once

#include <string>

#include "engine/base/Ref.h"

// A text that can travel as a notification's object.
class RefText : public engine::Ref {
public:
    static RefText* create(const std::string& text)
    {
        auto* object = new RefText(text);
        object->autorelease();
        return object;
    }
    const std::string& getText() const { return m_sText; }

private:
    explicit RefText(std::string text) : m_sText(std::move(text)) {}
    std::string m_sText;
};
