#pragma once
// What a student expects of the simulator's window beyond the old program: readable
// result boxes (read-only, the value rounded to the digits that fit the box, the whole
// value and unit as a tooltip, the whole value copied), the keyboard (Tab goes inputs,
// list, its Ok; Enter presses the focused button or the list's Ok; the focus back on
// the list after a run), the busy cursor during a run, input judged against the window
// as it was when it was made, the measurement journal (Ctrl+J), the picture's context
// menu (copy, save as PNG with Ctrl+S, the journal, zoom, full screen, the contrast
// scheme, help and About), the help (F1), the accessible names and descriptions of the
// controls and the picture (simcore/guide.h), and the zoom and the contrast scheme
// kept in the settings for the next start.
#include <map>
#include <memory>
#include <vector>

#include <QImage>
#include <QObject>
#include <QString>

#include "simcore/form.h"
#include "simcore/journal.h"
#include "simcore/report.h"
#include "simqt/journal_window.h"
#include "simqt/plot_window.h"
#include "simqt/qt_platform.h"
#include "simqt/report_output.h"
#include "simqt/window.h"

class QAction;
class QEvent;
class QMenu;
class QPoint;

class QKeyEvent;
class QTextDocument;

namespace simqt {

// The property of a result box's widget that holds its whole value as written.
inline constexpr const char* kWholeValueProperty = "wholeValue";

class Workbench : public QObject {
public:
    Workbench(simcore::WindowModel& form, SimulatorWindow& window, QtRunPlatform& platform);
    ~Workbench() override;

    simcore::MeasurementJournal& Journal() { return journal_; }
    // The journal's window, shown and raised (created on first use).
    JournalWindow& OpenJournal();
    // The plot window (Ctrl+G), opened or brought to the front with the last run's plot.
    PlotWindow& OpenPlot();
    PlotWindow* PlotWindowIfOpen() const { return plotWindow_.get(); }

    // ---- The lab report «Отчёт…» (Ctrl+P) ----
    // Asks the student's name and group where the settings lack them (always: asks
    // again); false when the student cancelled.
    bool AskStudent(bool always);
    // The report: the student asked once, then saved as PDF or printed through the
    // system's print dialog.
    void Report();
    // The report's document: the student and group of the settings, today's date,
    // every journal row with its derivation, each run's two pictures.
    void FillReport(QTextDocument& document) const;
    // The report as a PDF file (A4); false when it could not be written or the output
    // module could not be loaded (ReportModuleError() then says why).
    bool SaveReportPdf(const QString& path);
    // The report's output module (PDF and printing), loaded on first use from
    // ReportModulePath() unless another file is set here first.
    void SetReportModule(const QString& path);
    const ReportOutput* ReportOutputModule();
    QString ReportModuleError() const;
    // The pictures of a run: the window at its fault (the first pause of its second
    // mode, or of its only one) and at its end, each kept as a PNG file's bytes (some
    // tens of kilobytes, where the window's pixels take 1.5 MB, so that a long session's
    // runs do not pile up).
    struct RunShots {
        QByteArray fault, end;
    };
    const std::map<std::size_t, RunShots>& Shots() const { return shots_; }

    // ---- The journal kept between sessions ----
    // Keeps the journal in the file: the rows it holds are taken now (and the journal
    // window opened on them), every change is written to it, a cleared journal
    // removes it.
    void KeepJournal(const QString& path);
    JournalWindow* JournalWindowIfOpen() const { return journalWindow_.get(); }

    // The window as the student sees it, at the screen's pixel ratio.
    QImage Picture() const;
    void CopyPicture();
    // Asks for a file name and saves the picture there as PNG.
    void SavePicture();
    bool SavePicture(const QString& path);

    // The picture's context menu, as it is about to be shown.
    QMenu* ContextMenu();

    // Every result box shown again for its present size and font.
    void RefitResults();

    // The contrast scheme as the settings keep it, and the zoom kept from the last
    // time (1 the first time).
    void RestoreSettings();
    qreal SavedZoom() const;
    // The contrast scheme on or off, kept for the next start.
    void SetContrast(bool contrast);
    // The help window (F1) and the About box, shown.
    QWidget& OpenHelp();
    void ShowAbout();
    // The About box's text.
    static QString AboutText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(const simcore::Control& c, simcore::ControlProperty what);
    void SetUpKeyboard();
    void ShowResult(const simcore::Control& c);
    void CopyResult(const QWidget& box);
    QObject* InputTarget(QObject* receiver, const QEvent* event);
    // The control's widget that holds w (w itself, or a list holding its edit part).
    QWidget* ControlOf(QWidget* w) const;
    QWidget* OkOf(QWidget* list) const;
    void FocusShownList();
    void DescribePicture();
    void SaveZoom(qreal zoom);
    // Space, ] and [ and . during a run (the run's clock); false for any other key.
    bool RunKey(const QKeyEvent& key);

    simcore::WindowModel& form_;
    SimulatorWindow& window_;
    QtRunPlatform& platform_;
    simcore::MeasurementJournal journal_;
    std::unique_ptr<JournalWindow> journalWindow_;
    std::unique_ptr<PlotWindow> plotWindow_;
    QAction* report_;
    std::unique_ptr<ReportModule> reportModule_;
    std::map<std::size_t, RunShots> shots_;
    simcore::ReportMoments moments_{form_, journal_};
    RunShots taking_;  // the pictures of the run under way
    QString keptPath_;
    void WriteKept();
    std::unique_ptr<QMenu> menu_;
    QAction* copyPicture_;
    QAction* savePicture_;
    QAction* openJournal_;
    QAction* replay_;
    QAction* plot_;
    QAction* zoomIn_;
    QAction* zoomOut_;
    QAction* zoomReset_;
    QAction* fullScreen_;
    QAction* contrast_;
    QAction* help_;
    QAction* about_;
    std::unique_ptr<QWidget> helpWindow_;
    bool busy_ = false;
};

}  // namespace simqt
