#pragma once

#include "Form.h"

namespace vemo {

// A variable of a screen: it reads as the value it holds and is assigned as one (tah = 1,
// zasah = zasah + 1), and an assignment that changes its value tells its form, as a control's
// setter does.
template <class T> class Variable {
public:
    explicit Variable(Form& form, T value = {}) : form_(form), value_(value) {}
    Variable(const Variable&) = delete;

    Variable& operator=(const T& value) {
        if (value == value_)
            return *this;
        value_ = value;
        form_.noteChange();
        return *this;
    }
    Variable& operator=(const Variable& other) { return *this = other.value_; }

    operator T() const { return value_; }

private:
    Form& form_;
    T value_;
};

} // namespace vemo
