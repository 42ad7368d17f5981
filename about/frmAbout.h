#pragma once

#include "app/forms/Controls.h"
#include "app/forms/Form.h"

namespace vemo {

// The About box: modeless, independent of the other windows.
class frmAbout final : public Form {
public:
    explicit frmAbout(Runtime& runtime);

    Button cmdOK;

    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vemo
