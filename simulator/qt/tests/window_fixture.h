#pragma once
// The simulator's window shown on the off-screen platform with instant (counted)
// pauses, and its widgets found by the names of their controls.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "simqt/simulator.h"

class SimWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sim.Window()));
    }

    template <class W>
    W* Get(const char* name) {
        W* w = sim.Window().findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The text of an edit box; of a result box, the whole value it holds.
    QString Text(const char* name) {
        QLineEdit* edit = Get<QLineEdit>(name);
        const QVariant whole = edit->property(simqt::kWholeValueProperty);
        return whole.isValid() ? whole.toString() : edit->text();
    }
    void Click(const char* name) { QTest::mouseClick(Get<QPushButton>(name), Qt::LeftButton); }

    simqt::Simulator sim{true};
};
