#pragma once

#include "PictureBox.h"
#include "app/forms/Controls.h"
#include "app/forms/Form.h"
#include "app/forms/Image.h"
#include "registry.h"

#include <memory>
#include <string>

namespace vemo {

// The About box: modeless, independent of the other windows. "System Info" starts the system's
// information program, found through the registry.
class frmAbout final : public Form {
public:
    explicit frmAbout(Runtime& runtime);
    ~frmAbout() override;

    Image about{QStringLiteral("about")};
    Image icon{QStringLiteral("icon")};

    PictureBox picIcon;
    Label lblTitle;       // "Vemo"
    PictureBox Picture1;  // the program's icon
    Label lblVersion;     // rights notice
    Label Label1;         // credit
    Label Label2;         // "Verzia:"
    Label Label4;         // the version
    Label lblDescription; // "Web:"
    Label Label5;         // web address
    Label Label3;         // "E-mail:"
    Label Label6;         // e-mail address
    Line Line1[2];        // the etched separator: [1] its shadow, [0] its light
    Label Label7;         // "Vývoj hry:"
    Label lblDisclaimer;
    Button cmdOK;
    Button cmdSysInfo;

    void Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();

    // Test seam, which only the tests call: the registry the box reads, the system's unless
    // they set another.
    void setRegistryForTesting(Registry& registry) { registry_ = &registry; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool startFromRegistry();

    std::unique_ptr<Registry> systemRegistry_;
    Registry* registry_;
};

} // namespace vemo
