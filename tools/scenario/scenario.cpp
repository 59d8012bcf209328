// Scenario driver for the simulator window (a developer tool, never installed).
//
//   scenario [-o DIR] [-q] [-r] SCRIPT...
//
// Plays each script on a fresh window on Qt's off-screen platform with instant
// pauses, through the real widgets, and prints every control after each step (-q:
// only the controls that changed). -r keeps the run's real pauses and prints every
// write into an edit box as it happens, with the time since the step began, and
// every pause. Script lines:
//
//   type NAME TEXT     replace the text of an edit box or a list by typing TEXT, key
//                      by key; TEXT is everything after the one blank that follows
//                      NAME (leading and trailing blanks kept, any letters)
//   pick NAME N        choose item N (from 1) of a list
//   click NAME         press a button
//   free               click on the window's free strip below the picture
//   box NAME           the next click shows the message box NAME (the conversion
//                      error is "ConversionError"): its text is printed and it is
//                      closed with its OK button
//   png FILE           write the window as the student sees it
//   canvas FILE        write the bare picture, without the controls
//   zoom FILE X Y W H N  write the part X, Y, W x H of the window enlarged N times
//   plot FILE          open the plot window (Ctrl+G) and write it (FILE ending in
//                      ".svg": its picture as the window saves it in SVG)
//   report NAME GROUP FILE  write the lab report as a PDF (NAME's _ are blanks)
//   snap K STEP        during the next click, do STEP (png, canvas or zoom) when
//                      pause K of the run begins
//   # ...              a comment
//
// A message box that no "box" step announced is printed and closed too, but the
// scenario fails, as it does when an announced box does not come.
//
// The window's settings (the report's student, the zoom, the contrast scheme) and its
// data folder are a temporary folder's, removed at the end: a script never reads or
// changes those of the developer who plays it.
//
// FILE is taken relative to DIR (default: the current folder).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "simqt/plot_window.h"
#include "simqt/simulator.h"

namespace {

using simcore::Control;
using simcore::ControlKind;

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::PaintBox: return "paintbox";
        case ControlKind::Label: return "label";
        case ControlKind::Edit: return "edit";
        case ControlKind::ComboBox: return "list";
        case ControlKind::Button: return "button";
    }
    return "?";
}

// What the widget of a control shows, in one line.
std::string WidgetState(simqt::Simulator& sim, const Control& c) {
    QWidget* w = sim.Window().Widget(c.name);
    if (w == nullptr) return "NO WIDGET";
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w))
        text = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        // A result box: the whole value it holds (its tooltip and copy); it shows the
        // value rounded to the digits that fit it.
        text = edit->property(simqt::kWholeValueProperty).isValid()
                   ? edit->property(simqt::kWholeValueProperty).toString()
                   : edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        text = combo->currentText();
    else if (auto* button = qobject_cast<QPushButton*>(w))
        text = button->text();
    std::ostringstream out;
    out << (w->isVisible() ? "shown " : "hidden") << ' '
        << (w->isEnabled() ? "enabled " : "disabled");
    if (c.kind == ControlKind::Label && c.colour != simcore::Colour::ButtonFace) {
        out << ' ' << simcore::ColourName(c.colour);
    }
    out << " \"" << text.toStdString() << '"';
    // The widget must show what the window model holds.
    if (text.toStdString() != c.text || w->isVisible() != c.visible ||
        w->isEnabled() != c.enabled) {
        out << "   MISMATCH with the model: " << (c.visible ? "shown" : "hidden") << " \"" << c.text
            << '"';
    }
    return out.str();
}

// Types TEXT into a widget key by key, as the keyboard would: QTest's own typing
// knows only the ASCII keys.
void TypeKeys(QWidget* w, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QString key = text.mid(i, pair ? 2 : 1);
        if (pair) ++i;
        const char32_t letter = key.toUcs4().value(0);
        if (letter >= 0x20 && letter < 0x7f) {
            QTest::keyClick(w, static_cast<char>(letter));
        } else {
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, key, Qt::NoModifier);
        }
    }
}

class Player {
public:
    Player(const QString& outDir, bool changesOnly, bool realPauses)
        : sim_(!realPauses), outDir_(outDir), changesOnly_(changesOnly), realPauses_(realPauses) {
        sim_.Show();
        if (!QTest::qWaitForWindowExposed(&sim_.Window())) std::cerr << "window not exposed\n";
        sim_.Platform().OnPause = [this](int ms) { OnPause(ms); };
        if (realPauses_) {
            simcore::WindowModel& form = sim_.Form();
            form.OnControlChanged = [this, apply = form.OnControlChanged](
                                        const Control& c, simcore::ControlProperty what) {
                apply(c, what);
                if (what == simcore::ControlProperty::Text && c.kind == ControlKind::Edit) {
                    std::printf("  %6lld ms  %-5s \"%s\"\n",
                                static_cast<long long>(clock_.elapsed()), c.name.c_str(),
                                c.text.c_str());
                }
            };
        }
        clock_.start();
        Print("start");
    }

    // A message box is still awaited, or one came unannounced.
    bool Failed() const { return failed_; }

    bool Run(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb.empty() || verb[0] == '#') return true;
        std::string rest;
        std::getline(in >> std::ws, rest);
        clock_.restart();
        const bool ok = Step(verb, rest);
        if (ok) Print(line);
        return ok;
    }

private:
    bool Step(const std::string& verb, const std::string& rest) {
        std::istringstream args(rest);
        if (verb == "type") {
            std::string name, text;
            args >> name;
            if (args.peek() == ' ') args.get();  // the one blank between NAME and TEXT
            std::getline(args, text);
            QLineEdit* edit = EditOf(name);
            if (edit == nullptr) return Fail("no edit box or list " + name);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            TypeKeys(edit, QString::fromStdString(text));
            return true;
        }
        if (verb == "pick") {
            std::string name;
            int n = 0;
            args >> name >> n;
            auto* combo = qobject_cast<QComboBox*>(sim_.Window().Widget(name));
            if (combo == nullptr || n < 1 || n > combo->count())
                return Fail("no list item " + rest);
            combo->setCurrentIndex(-1);
            combo->setCurrentIndex(n - 1);
            return true;
        }
        if (verb == "click") {
            std::string name;
            args >> name;
            auto* button = qobject_cast<QPushButton*>(sim_.Window().Widget(name));
            if (button == nullptr) return Fail("no button " + name);
            pauseCount_ = 0;
            const long long before = sim_.Platform().PausedMilliseconds();
            // A message box runs its own event loop inside the click; this timer finds it.
            QTimer boxWatch;
            QObject::connect(&boxWatch, &QTimer::timeout, &boxWatch, [this] { CloseMessageBox(); });
            boxWatch.start(10);
            QTest::mouseClick(button, Qt::LeftButton);
            boxWatch.stop();
            for (const auto& [k, step] : snaps_) {
                if (k > pauseCount_) {
                    std::cout << "-- snap " << k << " not reached (the run paused " << pauseCount_
                              << " times): " << step << '\n';
                }
            }
            snaps_.clear();
            if (!expectedBox_.empty()) {
                std::cerr << "scenario: the message box " << expectedBox_ << " did not come\n";
                failed_ = true;
                expectedBox_.clear();
            }
            paused_ = sim_.Platform().PausedMilliseconds() - before;
            return true;
        }
        if (verb == "box") {
            args >> expectedBox_;
            if (expectedBox_.empty()) return Fail("box needs the name of a message box");
            return true;
        }
        if (verb == "free") {
            QTest::mouseClick(&sim_.Window(), Qt::LeftButton, {}, QPoint(377, 510));
            return true;
        }
        if (verb == "png" || verb == "canvas") {
            const QString file = Path(rest);
            const QImage image = verb == "png" ? sim_.Grab() : sim_.Surface().Image();
            if (!image.save(file)) return Fail("cannot write " + file.toStdString());
            std::cout << "wrote " << file.toStdString() << '\n';
            return true;
        }
        if (verb == "plot") {
            // The plot window of the last run, as it opens.
            simqt::PlotWindow& plot = sim_.Bench().OpenPlot();
            if (!QTest::qWaitForWindowExposed(&plot)) std::cerr << "plot window not exposed\n";
            const QString file = Path(rest);
            const bool written = file.endsWith(QString::fromLatin1(".svg"))
                                     ? plot.SaveSvg(file, false)
                                     : plot.grab().save(file);
            if (!written) return Fail("cannot write " + file.toStdString());
            std::cout << "wrote " << file.toStdString() << '\n';
            return true;
        }
        if (verb == "report") {
            // The lab report as a PDF, with the student's name and group given.
            std::string name, group;
            args >> name >> group;
            std::string file;
            args >> file;
            QSettings settings;
            settings.setValue("report/name", QString::fromStdString(name).replace('_', ' '));
            settings.setValue("report/group", QString::fromStdString(group));
            if (!sim_.Bench().SaveReportPdf(Path(file))) {
                const QString why = sim_.Bench().ReportModuleError();
                return Fail("cannot write " + file +
                            (why.isEmpty() ? "" : ": " + why.toStdString()));
            }
            std::cout << "wrote " << Path(file).toStdString() << '\n';
            return true;
        }
        if (verb == "zoom") {
            std::string file;
            int x = 0, y = 0, w = 0, h = 0, n = 1;
            args >> file >> x >> y >> w >> h >> n;
            const QImage part = sim_.Grab().copy(x, y, w, h).scaled(w * n, h * n);
            if (!part.save(Path(file))) return Fail("cannot write " + file);
            std::cout << "wrote " << Path(file).toStdString() << '\n';
            return true;
        }
        if (verb == "snap") {
            int k = 0;
            std::string step;
            args >> k;
            std::getline(args >> std::ws, step);
            if (k < 1 || step.empty()) return Fail("snap needs a pause number and a step");
            snaps_.emplace(k, step);
            return true;
        }
        return Fail("unknown step " + verb);
    }

    void CloseMessageBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        const std::string name = box->objectName().toStdString();
        std::cout << "-- message box " << name << " \"" << box->text().toStdString()
                  << "\": closed with OK";
        if (name != expectedBox_) {
            std::cout << "   UNEXPECTED"
                      << (expectedBox_.empty() ? "" : ", awaited " + expectedBox_);
            failed_ = true;
        }
        std::cout << '\n';
        expectedBox_.clear();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr) {
            ok->click();
        } else {
            box->reject();
        }
    }

    void OnPause(int ms) {
        ++pauseCount_;
        if (realPauses_) {
            std::printf("  %6lld ms  pause %d: %d ms\n", static_cast<long long>(clock_.elapsed()),
                        pauseCount_, ms);
        }
        auto [from, to] = snaps_.equal_range(pauseCount_);
        for (auto it = from; it != to; ++it) {
            std::cout << "-- at pause " << pauseCount_ << " (" << ms << " ms): " << it->second
                      << '\n';
            std::istringstream in(it->second);
            std::string verb, rest;
            in >> verb;
            std::getline(in >> std::ws, rest);
            if (verb == "png" || verb == "canvas" || verb == "zoom") Step(verb, rest);
        }
    }

    QLineEdit* EditOf(const std::string& name) {
        QWidget* w = sim_.Window().Widget(name);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit;
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
        return nullptr;
    }

    QString Path(const std::string& file) const {
        return QDir(outDir_).filePath(QString::fromStdString(file));
    }

    bool Fail(const std::string& why) {
        std::cerr << "scenario: " << why << '\n';
        return false;
    }

    void Print(const std::string& step) {
        simcore::WindowModel& form = sim_.Form();
        std::cout << "== " << step;
        if (paused_ > 0) std::cout << "   (paused " << paused_ << " ms)";
        std::cout << "   beeps " << sim_.Platform().Beeps() << '\n';
        paused_ = 0;
        for (Control* c : form.Controls()) {
            if (c->kind == ControlKind::PaintBox) continue;
            const std::string state = WidgetState(sim_, *c);
            std::string& last = last_[c->name];
            if (!changesOnly_ || state != last) {
                std::printf("  %-8s %-7s %s\n", c->name.c_str(), KindName(c->kind), state.c_str());
            }
            last = state;
        }
        std::cout.flush();
    }

    simqt::Simulator sim_;
    QString outDir_;
    bool changesOnly_;
    bool realPauses_;
    QElapsedTimer clock_;  // since the step began
    std::string expectedBox_;
    bool failed_ = false;
    std::map<std::string, std::string> last_;
    std::multimap<int, std::string> snaps_;
    int pauseCount_ = 0;
    long long paused_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before the application exists, so that Qt's standard folders follow.
    const QTemporaryDir home;
    if (!home.isValid()) {
        std::cerr << "scenario: cannot make a temporary folder for the settings\n";
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toLocal8Bit());
    QApplication app(argc, argv);
    simqt::SetUpApplication();
    QString outDir = ".";
    bool changesOnly = false;
    bool realPauses = false;
    std::vector<QString> scripts;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            outDir = args[++i];
        else if (args[i] == "-q")
            changesOnly = true;
        else if (args[i] == "-r")
            realPauses = true;
        else
            scripts.push_back(args[i]);
    }
    if (scripts.empty()) {
        std::cerr << "usage: scenario [-o DIR] [-q] [-r] SCRIPT...\n";
        return 2;
    }
    QDir().mkpath(outDir);
    for (const QString& script : scripts) {
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::cerr << "scenario: cannot read " << script.toStdString() << '\n';
            return 1;
        }
        std::cout << "#### " << script.toStdString() << '\n';
        Player player(outDir, changesOnly, realPauses);
        QTextStream in(&file);
        while (!in.atEnd()) {
            if (!player.Run(in.readLine().toStdString())) return 1;
        }
        if (player.Failed()) return 1;
    }
    return 0;
}
