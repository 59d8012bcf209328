// The report's output module (report.so): the PDF writer and the print dialog, the
// only code of the simulator that needs Qt's print support. The program loads it
// when the report is first asked for (simqt/report_output.h).
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "simqt/report_output.h"

namespace {

bool SavePdf(QTextDocument& document, const QString& path, const QString& title,
             const QString& creator) {
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(creator);
        document.print(&writer);
    }  // the file is complete once the writer is gone
    return QFileInfo(path).size() > 0;
}

bool Print(QTextDocument& document, QWidget* parent) {
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    document.print(&printer);
    return true;
}

constexpr simqt::ReportOutput kOutput{simqt::kReportOutputLayout, SavePdf, Print};

}  // namespace

extern "C" Q_DECL_EXPORT const simqt::ReportOutput* neutral_modes_report_output() {
    return &kOutput;
}
