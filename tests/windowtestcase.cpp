#include "windowtestcase.h"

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
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void WindowTestCase::cleanup()
{
    form_ = nullptr;
    window_.reset();
}
