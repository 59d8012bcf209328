#pragma once
// The lab report's output, its PDF and its printing, lives in a module of its own
// (report.so) that the simulator loads the first time «Отчёт…» is used: the print
// library and what it pulls in are then no part of the program's start. The module
// and the program are built together from one source tree, so they share this table.
#include <QLibrary>
#include <QString>

class QTextDocument;
class QWidget;

namespace simqt {

// The functions the module offers, in the table its entry point returns.
struct ReportOutput {
    // The table's layout; a module with another one is refused.
    int layout;
    // The document as an A4 PDF file with the given title and creator; false when the
    // file could not be written.
    bool (*savePdf)(QTextDocument& document, const QString& path, const QString& title,
                    const QString& creator);
    // The system's print dialog over parent, then the document printed on A4; false
    // when the student cancelled.
    bool (*print)(QTextDocument& document, QWidget* parent);
};

inline constexpr int kReportOutputLayout = 1;
// The module's entry point: extern "C" const simqt::ReportOutput* <this name>().
inline constexpr const char* kReportOutputEntry = "neutral_modes_report_output";
using ReportOutputEntry = const ReportOutput* (*)();

// Where the program looks for the module: the same place relative to the folder of
// the program, in the build tree as once installed (bin/ and lib/<triplet>/...).
QString ReportModulePath();

// The module, loaded on first use and kept for the program's life.
class ReportModule {
public:
    explicit ReportModule(const QString& path);
    // The module's table, loaded now if it is not yet; nullptr when the module cannot
    // be loaded (Error() says why).
    const ReportOutput* Output();
    const QString& Error() const { return error_; }
    QString Path() const { return library_.fileName(); }

private:
    QLibrary library_;
    const ReportOutput* output_ = nullptr;
    QString error_;
};

}  // namespace simqt
