/*
 * Gives each test function its own shown window and demo, torn down afterwards.
 */
#include "windowtestcase.h"

#include "app/handlers.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

void WindowTestCase::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void WindowTestCase::init()
{
    window_ = std::make_unique<Form1>();
    form_ = window_.get();
    demo_ = std::make_unique<wave::WaveDemo>(*form_);
    connectHandlers(*form_, *demo_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void WindowTestCase::cleanup()
{
    form_ = nullptr;
    // Reverse order of construction: the demo was built on the window, so it goes first.
    demo_.reset();
    window_.reset();
}
