#include "form1.h"

#include "core/numbertext.h"
#include "core/tools.h"
#include "core/windowlayout.h"
#include "drawingsurface.h"
#include "graphwindow.h"
#include "taggedlabel.h"
#include "windowaccess.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace
{

// The face the program carries for its captions, loaded before the first control is made: it
// holds every caption's glyphs, so they show on a machine without a Chinese font, and the page
// uses it too. Loaded, it is also the fallback of every other face for the characters the
// machine has no face for, as in the tools' menu and the tool tips.
QString captionsFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/captions.otf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

// Pixel sizes keep the captions inside their boxes on any screen; Qt scales logical pixels for
// high-DPI displays. A character the captions' face lacks, as one typed into a box, comes from
// the desktop's faces.
QFont fontFor(wave::TextFace face)
{
    QFont font;
    font.setPixelSize(wave::fontPixels(face));
    QStringList families;
    if (face == wave::TextFace::Credit) {
        // A serif where one is installed, the captions' face otherwise.
        for (const char *family : wave::kSerifFamilies)
            families << QString::fromUtf8(family);
        families << captionsFamily();
    } else {
        families << captionsFamily();
        for (const char *family : wave::kSansFamilies)
            families << QString::fromUtf8(family);
    }
    font.setFamilies(families);
    return font;
}

QColor colourOf(wave::ColourValue value)
{
    return QColor::fromRgb(wave::opaquePixel(value));
}

// The window's colours as the layout gives them, not as the style would.
QPalette windowPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, colourOf(wave::kWindowColour));
    palette.setColor(QPalette::Button, colourOf(wave::kButtonColour));
    palette.setColor(QPalette::Base, colourOf(wave::kBoxColour));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        palette.setColor(role, colourOf(wave::kTextColour));
    return palette;
}

QLineEdit *makeBox(const QString &text, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setMaxLength(int(wave::kBoxMaxLength));
    // Text that counts as 0 says so, in red, for as long as it does not read as a number.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString &typed) {
        const bool unreadable = wave::isUnreadable(typed.toStdString());
        QPalette palette;
        if (unreadable)
            palette.setColor(QPalette::Text, colourOf(wave::kUnreadableTextColour));
        // An empty palette resolves to the window's again.
        box->setPalette(palette);
        box->setToolTip(unreadable ? QString::fromUtf8(wave::kUnreadableTip) : QString());
    });
    return box;
}

QWidget *makeControl(const wave::ControlLayout &entry, QWidget *parent)
{
    const QString text = QString::fromUtf8(entry.text);
    QWidget *control = nullptr;
    switch (entry.kind) {
    case wave::ControlKind::Box:
        control = makeBox(text, parent);
        break;
    case wave::ControlKind::Button:
        control = new QPushButton(text, parent);
        break;
    case wave::ControlKind::CheckBox:
        control = new QCheckBox(text, parent);
        break;
    case wave::ControlKind::Label:
        control = new QLabel(text, parent);
        break;
    case wave::ControlKind::DirectionToggle:
        control = new TaggedLabel(text, QString(), parent);
        break;
    }
    // Captions are opaque, as the controls stay on top of what is drawn.
    if (qobject_cast<QLabel *>(control))
        control->setAutoFillBackground(true);
    control->setObjectName(QLatin1String(entry.name));
    control->setGeometry(entry.rect.left, entry.rect.top, entry.rect.width, entry.rect.height);
    control->setFont(fontFor(entry.face));
    if (*entry.accessibleName)
        control->setAccessibleName(QString::fromUtf8(entry.accessibleName));
    if (entry.shown != wave::Shown::Always)
        control->hide();
    return control;
}

// The surface under the controls, and the controls as the layout describes them: stacked in its
// order, the captions naming their boxes, the focus passed on in its tab order.
DrawingSurface *makeWindow(QWidget *window)
{
    auto *surface = new DrawingSurface(window);
    surface->setObjectName(QStringLiteral("surface"));
    surface->setGeometry(0, 0, wave::kWindowSize.width, wave::kWindowSize.height);
    surface->setFont(fontFor(wave::TextFace::Default));

    std::vector<std::pair<int, QWidget *>> focusOrder;
    for (const wave::ControlLayout &entry : wave::kControls) {
        QWidget *control = makeControl(entry, window);
        if (entry.tab != wave::kNotInTabOrder)
            focusOrder.emplace_back(entry.tab, control);
    }
    for (const wave::ControlLayout &entry : wave::kControls) {
        if (*entry.buddy)
            window->findChild<QLabel *>(QLatin1String(entry.name))
                ->setBuddy(window->findChild<QWidget *>(QLatin1String(entry.buddy)));
    }
    std::sort(focusOrder.begin(), focusOrder.end());
    for (std::size_t i = 0; i + 1 < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i].second, focusOrder[i + 1].second);
    focusOrder.front().second->setFocus();
    return surface;
}

} // namespace

template <typename Control> Control *Form1::child(const char *name) const
{
    auto *control = findChild<Control *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control);
    return control;
}

Form1::Form1(QWidget *parent)
    : QWidget(parent), surface(makeWindow(this)), graph(new GraphWindow(this)),
      Text1(child<QLineEdit>("Text1")), Text2(child<QLineEdit>("Text2")),
      Text3(child<QLineEdit>("Text3")), Text5(child<QLineEdit>("Text5")),
      Text4(child<QLineEdit>("Text4")), Command3(child<QPushButton>("Command3")),
      Command4(child<QPushButton>("Command4")), Command6(child<QPushButton>("Command6")),
      Command5(child<QPushButton>("Command5")), Command8(child<QPushButton>("Command8")),
      Command7(child<QPushButton>("Command7")), Command9(child<QPushButton>("Command9")),
      Command10(child<QPushButton>("Command10")), Command1(child<QPushButton>("Command1")),
      Command2(child<QPushButton>("Command2")), Check1(child<QCheckBox>("Check1")),
      Check4(child<QCheckBox>("Check4")), Check2(child<QCheckBox>("Check2")),
      Label3(child<QLabel>("Label3")), Label4(child<QLabel>("Label4")),
      Label5(child<QLabel>("Label5")), Label9(child<QLabel>("Label9")),
      Label7(child<TaggedLabel>("Label7")), Label8(child<QLabel>("Label8")),
      Label1(child<QLabel>("Label1")), Label2(child<QLabel>("Label2")),
      Label6(child<QLabel>("Label6")), Label10(child<QLabel>("Label10")),
      Label11(child<QLabel>("Label11")), Label12(child<QLabel>("Label12")),
      Label13(child<QLabel>("Label13"))
{
    setWindowTitle(QString::fromUtf8(wave::textData(wave::TextId::WindowTitle)));
    setPalette(windowPalette());
    setWindowIcon(QIcon(QStringLiteral(":/icons/wavedemo.png")));
    graph->setWindowIcon(windowIcon());
    setFont(fontFor(wave::TextFace::Default));
    // The layout gives the client area; the frame comes on top, so every control stays visible.
    setFixedSize(wave::kWindowSize.width, wave::kWindowSize.height);
    move(32, 107);

    new WindowAccess(this);
}

QLineEdit *Form1::box(wave::Box box) const
{
    return child<QLineEdit>(wave::control(box).name);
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
    return child<QCheckBox>(wave::control(check).name);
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
    const QString shown = QString::fromStdString(text);
    QWidget *control = child<QWidget>(wave::control(caption).name);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(shown);
    else
        qobject_cast<QLabel *>(control)->setText(shown);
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
    for (const wave::ControlLayout &entry : wave::kControls) {
        if (entry.shown == wave::Shown::ParticleView)
            child<QWidget>(entry.name)->setVisible(visible);
    }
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
    surface->drawStrokes(strokes);
}

void Form1::drawLabel(const wave::SurfaceLabel &label)
{
    surface->drawLabel(label);
}

void Form1::drawBand(const wave::ColourBand &band)
{
    surface->drawBand(band);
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

void Form1::showSign(wave::Sign sign, bool shown)
{
    surface->showSign(sign, shown);
}

void Form1::copyPicture()
{
    // Rendered at the device pixel ratio: the screen's full resolution. The vibration graph, while
    // it is shown, goes under the window in the same picture.
    const QPixmap window = grab();
    if (!graph->isVisible()) {
        QGuiApplication::clipboard()->setImage(window.toImage());
        return;
    }
    const QPixmap graphPicture = graph->grab();
    const qreal ratio = window.devicePixelRatio();
    QImage both(window.width(), window.height() + qRound(graph->height() * ratio),
                QImage::Format_RGB32);
    both.setDevicePixelRatio(ratio);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(QRectF(0, height(), graph->width(), graph->height()), graphPicture,
                       graphPicture.rect());
    painter.end();
    QGuiApplication::clipboard()->setImage(both);
}

wave::GraphView *Form1::graphView()
{
    return graph;
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
}

void Form1::endProgram()
{
    // Every wait between frames returns at once, so a run ends without finishing its frame.
    frameYield_.end();
    QCoreApplication::exit(0);
}
