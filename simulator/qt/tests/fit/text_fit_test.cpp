// Every text of the window fits its control at its place and size, at device pixel
// ratios 1 and 2: each control is checked at every moment the student sees the window
// (every pause of a run and the end of every step) through all experiments of all
// network types, and every drop-down item when the list is opened.
//
// A label's text box is the rectangle its text is laid out in, joined with the pixels
// the text really covers when drawn as the label draws it at that ratio. It must lie
// inside the label, and the label inside the window and clear of every other control
// shown. An edit box or a list shows the start of its text (the character at its left
// edge is the first); a list's text and a button's caption fit whole.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../qt_print.h"
#include "simqt/simulator.h"

namespace {

using simcore::Control;
using simcore::ControlKind;

std::string Str(const QRect& r) {
    std::ostringstream out;
    PrintTo(r, &out);
    return out.str();
}

// The rectangle a label draws its text in: inside its margin and its indent on the
// side it aligns the text to (QLabel's own rule).
QRect TextArea(const QLabel& label) {
    const int m = label.margin();
    QRect area = label.contentsRect().adjusted(m, m, -m, -m);
    const int indent =
        label.indent() >= 0
            ? label.indent()
            : (label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance('x') / 2 : 0);
    if (label.alignment() & Qt::AlignLeft) area.setLeft(area.left() + indent);
    if (label.alignment() & Qt::AlignRight) area.setRight(area.right() - indent);
    return area;
}

// The pixels (in widget coordinates) that a label's text covers when drawn as the
// label draws it, on an image of the label's device pixel ratio; a logical pixel
// counts when its device pixels hold any of the text.
QRect InkRect(const QLabel& label) {
    const qreal ratio = label.devicePixelRatioF();
    const QRect area = label.rect().adjusted(-40, -20, 40, 20);
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        painter.setFont(label.font());
        label.style()->drawItemText(
            &painter, TextArea(label),
            QStyle::visualAlignment(label.layoutDirection(), label.alignment()), label.palette(),
            true, label.text(), label.foregroundRole());
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    // Device pixels to the logical pixels they touch.
    const int x0 = static_cast<int>(std::floor(left / ratio)),
              y0 = static_cast<int>(std::floor(top / ratio));
    const int x1 = static_cast<int>(std::ceil((right + 1) / ratio)),
              y1 = static_cast<int>(std::ceil((bottom + 1) / ratio));
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).translated(area.topLeft());
}

// The rectangle a label lays its text out in, in widget coordinates.
QRect LayoutRect(const QLabel& label) {
    return label.style()->itemTextRect(label.fontMetrics(), TextArea(label), label.alignment(),
                                       true, label.text());
}

class TextFit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const QList<QScreen*> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2);
        screen_ = screens[GetParam() - 1];
        ASSERT_EQ(screen_->devicePixelRatio(), GetParam());
        sim_.Window().setScreen(screen_);
        sim_.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sim_.Window()));
        ASSERT_EQ(sim_.Window().devicePixelRatio(), GetParam());
        sim_.Platform().OnPause = [this](int) {
            Check("pause " + std::to_string(++pause_) + " of " + step_);
        };
        // Which texts the program wrote last (all at start), and which the student typed.
        for (const Control* c : sim_.Form().Controls()) written_.insert(c->name);
        sim_.Form().OnControlChanged = [this, apply = sim_.Form().OnControlChanged](
                                           const Control& c, simcore::ControlProperty what) {
            apply(c, what);
            if (what == simcore::ControlProperty::Text && !typing_) written_.insert(c.name);
        };
    }

    QWidget* W(const Control& c) { return sim_.Window().Widget(c.name); }

    // Checks every control shown now.
    void Check(const std::string& when) {
        ++checks_;
        const QRect window(0, 0, simcore::kClientWidth, simcore::kClientHeight);
        struct Shown {
            const Control* c;
            QWidget* w;
            QRect area;  // what the control covers
        };
        std::vector<Shown> shown;
        for (const Control* c : sim_.Form().Controls()) {
            QWidget* w = W(*c);
            if (c->kind == ControlKind::PaintBox || w == nullptr || !w->isVisible()) continue;
            QRect area = w->geometry();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                // The text shows whole in its label; what it covers of the window is its ink.
                const QRect ink = InkRect(*label);
                const QRect text = ink.united(LayoutRect(*label));
                if (!label->rect().contains(text)) {
                    Fault(when, c->name + " \"" + c->text + "\": text " +
                                    Str(text.translated(label->pos())) + " outside its label " +
                                    Str(w->geometry()));
                }
                area = ink.translated(label->pos());
            }
            if (!window.contains(area))
                Fault(when, c->name + ": " + Str(area) + " outside the window");
            if (auto* edit = qobject_cast<QLineEdit*>(w)) CheckStartShows(when, *c, *edit);
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                CheckStartShows(when, *c, *combo->lineEdit());
                const int room = combo->lineEdit()->width() - 4;
                const int needed = combo->fontMetrics().horizontalAdvance(combo->currentText());
                if (needed > room) {
                    Fault(when, c->name + " \"" + c->text + "\": " + std::to_string(needed) +
                                    " pixels in " + std::to_string(room));
                }
            }
            if (auto* button = qobject_cast<QPushButton*>(w)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const QRect room =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                const int needed = button->fontMetrics().horizontalAdvance(button->text());
                if (needed > room.width()) Fault(when, c->name + ": caption wider than the button");
            }
            shown.push_back({c, w, area});
        }
        // No label's text covers another control (the boxes and buttons keep their own
        // places, which may share a border pixel).
        for (const Shown& a : shown) {
            if (a.c->kind != ControlKind::Label) continue;
            for (const Shown& b : shown) {
                if (a.c == b.c || !a.area.intersects(b.area)) continue;
                if (b.c->kind == ControlKind::Label && b.c->name < a.c->name)
                    continue;  // the pair once
                Fault(when, a.c->name + " \"" + a.c->text + "\" " + Str(a.area) + " covers " +
                                b.c->name + " \"" + b.c->text + "\" " + Str(b.area));
            }
        }
    }

    // A text that the program wrote shows its start (the student's typing may have
    // scrolled the box to the end of what was typed).
    void CheckStartShows(const std::string& when, const Control& c, QLineEdit& edit) {
        if (edit.text().isEmpty() || written_.count(c.name) == 0) return;
        // A line edit scrolls its text when it paints; paint it as the window would.
        edit.repaint();
        // The character at the left edge of the text is the first one.
        if (edit.cursorPositionAt(QPoint(3, edit.height() / 2)) != 0) {
            Fault(when, c.name + " \"" + c.text + "\": its start is out of sight");
        }
    }

    // Every item of a list, its drop-down opened, shows whole.
    void CheckDropDown(const Control& c) {
        auto* combo = qobject_cast<QComboBox*>(W(c));
        ASSERT_NE(combo, nullptr) << c.name;
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(view->isVisible()) << c.name;
        for (int i = 0; i < combo->count(); ++i) {
            const QModelIndex index = view->model()->index(i, 0);
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.font = view->font();
            const int needed = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
            const QRect place = view->visualRect(index);
            if (needed > place.width() || !view->viewport()->rect().contains(place)) {
                Fault("drop-down of " + c.name, "item " + std::to_string(i + 1) + " needs " +
                                                    std::to_string(needed) + " pixels, shown in " +
                                                    Str(place) + " of " +
                                                    Str(view->viewport()->rect()));
            }
        }
        combo->hidePopup();
    }

    // One line per fault, with the first moment it was seen and how often.
    void Fault(const std::string& when, const std::string& what) {
        auto [it, added] = faults_.try_emplace(what, when, 0);
        ++it->second.second;
        if (added) order_.push_back(what);
    }

    QLineEdit* EditOf(const Control& c) {
        QWidget* w = W(c);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit;
        return qobject_cast<QComboBox*>(w)->lineEdit();
    }

    void Step(const std::string& name) {
        step_ = name;
        pause_ = 0;
    }
    void Type(const Control& c, const QString& text) {
        Step("typing " + text.toStdString() + " into " + c.name);
        QLineEdit* edit = EditOf(c);
        typing_ = true;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        typing_ = false;
        written_.erase(c.name);
        Check(step_);
    }
    void Click(const Control& c) {
        QTest::mouseClick(qobject_cast<QPushButton*>(W(c)), Qt::LeftButton);
        Check("after " + step_);
    }
    void Pick(const Control& list, int item) {
        Step(list.name + " item " + std::to_string(item + 1));
        auto* combo = qobject_cast<QComboBox*>(W(list));
        combo->setCurrentIndex(-1);
        combo->setCurrentIndex(item);
        Check("picked " + step_);
    }

    // Every experiment of one network type, from its confirmation to the return.
    void RunType(const char* type, const Control& list, const Control& ok) {
        simcore::WindowModel& f = sim_.Form();
        Type(f.TyS, type);
        Step(std::string("confirming ") + type);
        Click(f.Ok1);
        for (int i = 0; i < static_cast<int>(list.items.size()); ++i) {
            Pick(list, i);
            Click(ok);
        }
    }

    void RunAllTypes() {
        simcore::WindowModel& f = sim_.Form();
        RunType("TNS", f.IspTNS, f.OkTNS);
        RunType("TNC", f.IspTNC, f.OkTNC);
        RunType("TT", f.IspTT, f.OkTT);
        RunType("IT", f.IspIT, f.OkIT);
    }

    void ExpectNoFaults() {
        std::ostringstream out;
        for (const std::string& what : order_) {
            const auto& [first, times] = faults_.at(what);
            out << "\n  " << what << "   (" << times << " times, first " << first << ')';
        }
        EXPECT_TRUE(faults_.empty())
            << faults_.size() << " faults at ratio " << GetParam() << ':' << out.str();
    }

    QScreen* screen_ = nullptr;
    simqt::Simulator sim_{true};
    std::map<std::string, std::pair<std::string, int>> faults_;  // what: first moment, times
    std::vector<std::string> order_;                             // the faults as first seen
    std::set<std::string> written_;
    bool typing_ = false;
    std::string step_ = "start";
    int pause_ = 0;
    int checks_ = 0;
};

TEST_P(TextFit, EveryTextFitsAtEveryMomentOfEveryExperiment) {
    Check("start");
    RunAllTypes();
    // Other inputs give other numbers and the clamped inputs written back.
    simcore::WindowModel& f = sim_.Form();
    Type(f.Rn, "100");
    Type(f.Raa, "1000");
    Type(f.Ratt, "0.0001");
    Type(f.Lka, "99999");
    RunAllTypes();
    EXPECT_GE(checks_, 250);  // every pause of every run
    ExpectNoFaults();
}

TEST_P(TextFit, TheInsulationMonitorLabelHoldsBothItsTexts) {
    simcore::WindowModel& f = sim_.Form();
    f.Show(f.Uki);
    for (const char* text : {"Земля", " УКИ"}) {
        f.SetText(f.Uki, text);
        for (simcore::Colour colour :
             {simcore::Colour::ButtonFace, simcore::Colour::Red, simcore::Colour::Yellow}) {
            f.SetColour(f.Uki, colour);
            Check(std::string("Uki \"") + text + '"');
        }
    }
    EXPECT_EQ(W(f.Uki)->geometry(), QRect(103, 170, 26, 13));  // back at " УКИ"
    ExpectNoFaults();
}

TEST_P(TextFit, AWrittenTextWiderThanItsBoxShowsItsStart) {
    simcore::WindowModel& f = sim_.Form();
    const std::string wide = "9) " + std::string(200, 'W');
    for (Control* c : f.Controls()) {
        if (c->kind != ControlKind::Edit && c->kind != ControlKind::ComboBox) continue;
        f.Show(*c);
        f.SetText(*c, wide);
        QLineEdit* edit = EditOf(*c);
        EXPECT_EQ(edit->text().toStdString(), wide) << c->name;
        CheckStartShows("wide text", *c, *edit);
        // Also after the student typed at its end.
        edit->end(false);
        f.SetText(*c, wide + "0");
        CheckStartShows("wide text after typing", *c, *edit);
    }
    ExpectNoFaults();
}

TEST_P(TextFit, EveryDropDownItemShowsWhole) {
    simcore::WindowModel& f = sim_.Form();
    for (const Control* list : {&f.TyS, &f.IspTNS, &f.IspTNC, &f.IspTT, &f.IspIT}) {
        f.Show(*const_cast<Control*>(list));
        CheckDropDown(*list);
    }
    ExpectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, TextFit, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Ratio" + std::to_string(p.param);
                         });

}  // namespace
