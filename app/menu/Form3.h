#pragma once

#include "app/forms/Controls.h"
#include "app/forms/Form.h"
#include "app/forms/Image.h"

namespace vemo {

// The main menu: the two game modes, the About box and the end of the program.
class Form3 final : public Form {
public:
    explicit Form3(Runtime& runtime);

    // The client area as designed, in twips: the program checks before it opens the menu that
    // the screen can hold it.
    static constexpr QSize clientTwips{4620, 3240};

    Label Label1; // shadow of the title
    Label Label2; // "Vemo"
    Image photo1{QStringLiteral("photo1"), Image::Scaling::smooth};
    Image photo2{QStringLiteral("photo2"), Image::Scaling::smooth};
    Image photo3{QStringLiteral("photo3"), Image::Scaling::smooth};
    Image photo4{QStringLiteral("photo4"), Image::Scaling::smooth};
    Picture Image1;
    Picture Image2;
    Picture Image3;
    Picture Image4;
    Button Command1; // "Hráč vs. PC"
    Button Command2; // "Hráč vs. hráč"
    Button Command3; // "About"
    Button Command4; // "Koniec"
    Label Label3;    // rights notice
    Label Label4;    // web address

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};

} // namespace vemo
