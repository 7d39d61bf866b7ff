#pragma once

#include "app/form1.h"
#include "core/wavedemo.h"

#include <QObject>

#include <memory>

// Widget tests of the window: each test function gets a fresh window, shown, in the style the
// program uses, its clicks handled as in the program.
class WindowTestCase : public QObject
{
    Q_OBJECT
protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // How many clicks of "开始"/"停止" are in progress, one inside the other.
    int nesting() const { return demo_->nesting(); }

    Form1 *form_ = nullptr;

private:
    std::unique_ptr<Form1> window_;
    std::unique_ptr<wave::WaveDemo> demo_;
};
