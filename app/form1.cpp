#include "form1.h"

#include "core/numbertext.h"
#include "core/tools.h"
#include "drawingsurface.h"
#include "taggedlabel.h"
#include "windowaccess.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// The layout was made for 96 dots per inch: its 12 pt captions are 16 pixels tall, 13.5 pt is
// 18 pixels and 11.25 pt 15 pixels. Pixel sizes keep the captions inside their boxes on any
// screen; Qt scales logical pixels for high-DPI displays.
enum class Face { Default, Scale, Caption, Large, Credit };

QFont fontFor(Face face)
{
    QFont font;
    switch (face) {
    case Face::Default:
        font.setPixelSize(11);
        break;
    case Face::Scale:
        // "-100" must fit 23 pixels beside its tick.
        font.setPixelSize(10);
        break;
    case Face::Caption:
        font.setPixelSize(16);
        break;
    case Face::Large:
        font.setPixelSize(18);
        break;
    case Face::Credit:
        font.setPixelSize(15);
        // A Song (Ming) style serif where one is installed, the sans face otherwise. A Latin
        // serif comes first, since the Chinese ones bring only monospaced Latin letters.
        font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                          QStringLiteral("Times New Roman"), QStringLiteral("SimSun"),
                          QStringLiteral("NSimSun"), QStringLiteral("AR PL UMing CN"),
                          QStringLiteral("AR PL SungtiL GB"), QStringLiteral("Noto Serif CJK SC"),
                          QStringLiteral("Songti SC"), QFont().family()});
        break;
    }
    return font;
}

template <typename Control>
Control *place(Control *control, const char *name, QRect geometry, Face face = Face::Default,
               bool shown = true)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    control->setFont(fontFor(face));
    if (!shown)
        control->hide();
    return control;
}

QLabel *label(QWidget *parent, const QString &text, const char *name, QRect geometry,
              Face face = Face::Caption, bool shown = true)
{
    auto *caption = new QLabel(text, parent);
    // Opaque, as the controls stay on top of what is drawn.
    caption->setAutoFillBackground(true);
    return place(caption, name, geometry, face, shown);
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent), surface(place(new DrawingSurface(this), "surface", {0, 0, 668, 366})),
      Text1(place(new QLineEdit(QStringLiteral("100"), this), "Text1", {126, 304, 49, 21})),
      Text2(place(new QLineEdit(QStringLiteral("1"), this), "Text2", {126, 332, 49, 21})),
      Text3(place(new QLineEdit(QStringLiteral("0"), this), "Text3", {260, 304, 49, 21})),
      Text5(place(new QLineEdit(QStringLiteral("1"), this), "Text5", {260, 332, 49, 21},
                  Face::Default, false)),
      Text4(place(new QLineEdit(QStringLiteral("1"), this), "Text4", {584, 114, 65, 19},
                  Face::Default, false)),
      Command3(place(new QPushButton(QStringLiteral("∧"), this), "Command3", {176, 302, 21, 13})),
      Command4(place(new QPushButton(QStringLiteral("∨"), this), "Command4", {176, 314, 21, 13})),
      Command6(place(new QPushButton(QStringLiteral("∧"), this), "Command6", {176, 330, 21, 13})),
      Command5(place(new QPushButton(QStringLiteral("∨"), this), "Command5", {176, 342, 21, 13})),
      Command8(place(new QPushButton(QStringLiteral("∧"), this), "Command8", {310, 302, 21, 13})),
      Command7(place(new QPushButton(QStringLiteral("∨"), this), "Command7", {310, 314, 21, 13})),
      Command9(place(new QPushButton(QStringLiteral("∧"), this), "Command9", {310, 330, 21, 13},
                     Face::Default, false)),
      Command10(place(new QPushButton(QStringLiteral("∨"), this), "Command10", {310, 342, 21, 13},
                      Face::Default, false)),
      Command1(place(new QPushButton(QStringLiteral("开始"), this), "Command1", {444, 304, 79, 25},
                     Face::Caption)),
      Command2(place(new QPushButton(QStringLiteral("退出"), this), "Command2", {444, 332, 79, 25},
                     Face::Caption)),
      Check1(place(new QCheckBox(QStringLiteral("纵波"), this), "Check1", {350, 302, 85, 27},
                   Face::Caption)),
      Check4(place(new QCheckBox(QStringLiteral("质点"), this), "Check4", {350, 330, 63, 27},
                   Face::Caption)),
      Check2(place(new QCheckBox(QStringLiteral("停止"), this), "Check2", {586, 90, 63, 25},
                   Face::Caption, false)),
      Label3(label(this, QStringLiteral("振幅"), "Label3", {90, 306, 35, 23})),
      Label4(label(this, QStringLiteral("频率"), "Label4", {90, 334, 35, 23})),
      Label5(label(this, QStringLiteral("阻尼"), "Label5", {224, 306, 35, 23})),
      Label9(label(this, QStringLiteral("质点数"), "Label9", {210, 334, 49, 23}, Face::Caption,
                   false)),
      Label7(place(new TaggedLabel(QStringLiteral("传播方向"), QStringLiteral("1"), this), "Label7",
                   {226, 14, 65, 25}, Face::Caption)),
      Label8(label(this, QStringLiteral("←"), "Label8", {244, 32, 23, 17}, Face::Large)),
      Label1(label(this, QStringLiteral("X－波的振幅"), "Label1", {34, 26, 99, 21})),
      Label2(label(this, QStringLiteral("T－时间"), "Label2", {558, 156, 67, 21})),
      Label6(label(this, QStringLiteral("0"), "Label6", {12, 142, 13, 23}, Face::Large)),
      Label10(label(this, QStringLiteral("100"), "Label10", {2, 38, 23, 13}, Face::Scale)),
      Label11(label(this, QStringLiteral("-100"), "Label11", {0, 256, 23, 13}, Face::Scale)),
      Label12(label(this, QStringLiteral("机械波演示 · 物理课堂教学用"), "Label12",
                    {362, 0, 303, 25}, Face::Credit)),
      Label13(label(this, QStringLiteral("自由软件 · MIT 许可证"), "Label13", {402, 18, 271, 19},
                    Face::Credit))
{
    Label7->setAutoFillBackground(true);

    setWindowTitle(QStringLiteral("Kestrova程序"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/wavedemo.png")));
    setFont(fontFor(Face::Default));
    // The layout gives the client area; the frame comes on top, so every control stays visible.
    setFixedSize(668, 366);
    move(32, 107);

    const std::pair<QPushButton *, const char *> stepperNames[] = {
        {Command3, "振幅 增加"},   {Command4, "振幅 减少"},    {Command6, "频率 增加"},
        {Command5, "频率 减少"},   {Command8, "阻尼 增加"},    {Command7, "阻尼 减少"},
        {Command9, "质点数 增加"}, {Command10, "质点数 减少"},
    };
    for (const auto &[button, name] : stepperNames)
        button->setAccessibleName(QString::fromUtf8(name));
    Label3->setBuddy(Text1);
    Label4->setBuddy(Text2);
    Label5->setBuddy(Text3);
    Label9->setBuddy(Text5);

    QWidget *const focusOrder[] = {Command1, Text1,    Text2,    Text3,    Check1,    Command2,
                                   Check2,   Check4,   Text4,    Command3, Command4,  Command5,
                                   Command6, Command7, Command8, Command9, Command10, Text5};
    for (std::size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);
    Command1->setFocus();

    for (QLineEdit *cell : {Text1, Text2, Text3, Text5, Text4}) {
        cell->setMaxLength(int(wave::kBoxMaxLength));
        // Text that counts as 0 says so, in red, for as long as it does not read as a number.
        connect(cell, &QLineEdit::textChanged, cell, [cell](const QString &text) {
            const bool unreadable = wave::isUnreadable(text.toStdString());
            QPalette palette;
            if (unreadable)
                palette.setColor(QPalette::Text, Qt::red);
            // An empty palette resolves to the window's again.
            cell->setPalette(palette);
            cell->setToolTip(unreadable ? QStringLiteral("不是数字，按 0 计算") : QString());
        });
    }

    new WindowAccess(this);
}

QLineEdit *Form1::box(wave::Box box) const
{
    switch (box) {
    case wave::Box::Text1:
        return Text1;
    case wave::Box::Text2:
        return Text2;
    case wave::Box::Text3:
        return Text3;
    case wave::Box::Text4:
        return Text4;
    case wave::Box::Text5:
        return Text5;
    }
    return Text1;
}

std::string Form1::text(wave::Box which) const
{
    return box(which)->text().toStdString();
}

void Form1::setText(wave::Box which, const std::string &text)
{
    box(which)->setText(QString::fromStdString(text));
}

QCheckBox *Form1::checkBox(wave::Check check) const
{
    switch (check) {
    case wave::Check::Check1:
        return Check1;
    case wave::Check::Check2:
        return Check2;
    case wave::Check::Check4:
        return Check4;
    }
    return Check1;
}

bool Form1::isChecked(wave::Check check) const
{
    return checkBox(check)->isChecked();
}

void Form1::setChecked(wave::Check check, bool checked)
{
    checkBox(check)->setChecked(checked);
}

void Form1::setCaption(wave::Caption caption, const std::string &text)
{
    const QString qtext = QString::fromStdString(text);
    switch (caption) {
    case wave::Caption::Command1:
        Command1->setText(qtext);
        break;
    case wave::Caption::Label4:
        Label4->setText(qtext);
        break;
    case wave::Caption::Label8:
        Label8->setText(qtext);
        break;
    }
}

std::string Form1::directionTag() const
{
    return Label7->tag().toStdString();
}

void Form1::setDirectionTag(const std::string &tag)
{
    Label7->setTag(QString::fromStdString(tag));
}

void Form1::setParticleControlsVisible(bool visible)
{
    for (QWidget *control : std::initializer_list<QWidget *>{Label9, Text5, Command9, Command10})
        control->setVisible(visible);
}

void Form1::clearSurface()
{
    surface->clear();
}

void Form1::setPenWidth(double width)
{
    surface->setPenWidth(width);
}

void Form1::drawStrokes(const std::vector<wave::Stroke> &strokes)
{
    surface->draw(strokes);
}

void Form1::drawBand(const wave::ColourBand &band)
{
    surface->draw(band);
}

double Form1::devicePixelRatio() const
{
    return surface->devicePixelRatioF();
}

bool Form1::yield(std::chrono::nanoseconds pause)
{
    // Clearing and drawing asked for repaints, which the wait's event loop carries out.
    emit frameShown();
    return frameYield_.waitForNextFrame(pause);
}

bool Form1::waitForInput()
{
    return frameYield_.waitForInput();
}

void Form1::showSlowMotionSign(bool shown)
{
    const wave::SignPlace &place = wave::kSlowMotionSignPlace;
    const std::string_view sign = wave::kSlowMotionSign;
    surface->showSign(shown ? QString::fromUtf8(sign.data(), qsizetype(sign.size())) : QString(),
                      {place.left, place.top, place.width, place.height});
}

void Form1::copyPicture()
{
    // Rendered at the device pixel ratio: the screen's full resolution.
    QGuiApplication::clipboard()->setImage(grab().toImage());
}

void Form1::endProgram()
{
    // Every wait between frames returns at once, so a run ends without finishing its frame.
    frameYield_.end();
    QCoreApplication::exit(0);
}
