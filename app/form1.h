#pragma once

#include "core/window.h"
#include "frameyield.h"

#include <QWidget>

class DrawingSurface;
class GraphWindow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TaggedLabel;

// The program's one window, made from the layout of core/windowlayout.h. Its controls hold all of
// the program's state: the parameters in the text boxes, the running flag in a hidden check box,
// the direction in the tag of a label. The behaviour reads and writes them through the window
// interface it implements.
class Form1 : public QWidget, public wave::Window
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    std::string text(wave::Box box) const override;
    void setText(wave::Box box, const std::string &text) override;
    bool isChecked(wave::Check check) const override;
    void setChecked(wave::Check check, bool checked) override;
    void setCaption(wave::Caption caption, const std::string &text) override;
    std::string directionTag() const override;
    void setDirectionTag(const std::string &tag) override;
    void setParticleControlsVisible(bool visible) override;
    void clearSurface() override;
    void setPenWidth(double width) override;
    void drawStrokes(const std::vector<wave::Stroke> &strokes) override;
    void drawBand(const wave::ColourBand &band) override;
    void drawLabel(const wave::SurfaceLabel &label) override;
    double devicePixelRatio() const override;
    bool yield(std::chrono::nanoseconds pause) override;
    bool waitForInput() override;
    void showSign(wave::Sign sign, bool shown) override;
    void copyPicture() override;
    void endProgram() override;
    wave::GraphView *graphView() override;

    DrawingSurface *const surface;
    GraphWindow *const graph; // the vibration graph's window, hidden until switched on

    QLineEdit *const Text1; // amplitude
    QLineEdit *const Text2; // frequency; speed in longitudinal runs
    QLineEdit *const Text3; // damping
    QLineEdit *const Text5; // particle count
    QLineEdit *const Text4; // density of the current frame, never shown

    QPushButton *const Command3;  // amplitude up
    QPushButton *const Command4;  // amplitude down
    QPushButton *const Command6;  // frequency up
    QPushButton *const Command5;  // frequency down
    QPushButton *const Command8;  // damping up
    QPushButton *const Command7;  // damping down
    QPushButton *const Command9;  // particle count up
    QPushButton *const Command10; // particle count down
    QPushButton *const Command1;  // start / stop
    QPushButton *const Command2;  // exit

    QCheckBox *const Check1; // longitudinal wave
    QCheckBox *const Check4; // particle view
    QCheckBox *const Check2; // running flag, never shown

    QLabel *const Label3;
    QLabel *const Label4;
    QLabel *const Label5;
    QLabel *const Label9;
    TaggedLabel *const Label7; // direction toggle; its tag is "1" for left, "0" for right
    QLabel *const Label8;      // direction arrow
    QLabel *const Label1;
    QLabel *const Label2;
    QLabel *const Label6;
    QLabel *const Label10;
    QLabel *const Label11;
    QLabel *const Label12;
    QLabel *const Label13;

signals:
    // A frame is complete and about to be shown.
    void frameShown();

protected:
    // Closing the window ends the program, whether or not the graph's window is open.
    void closeEvent(QCloseEvent *event) override;

private:
    // The window's control of that name.
    template <typename Control> Control *child(const char *name) const;
    QLineEdit *box(wave::Box box) const;
    QCheckBox *checkBox(wave::Check check) const;

    FrameYield frameYield_;
};
