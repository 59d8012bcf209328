// The lab report of the workbench: its document with the pictures of every run,
// handed to the report's output module for its PDF and its printing.
#include <QDate>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTextDocument>
#include <QUrl>

#include "simcore/report.h"
#include "simqt/workbench.h"

namespace simqt {

namespace {

// Builds the lab report from the journal and the stored pictures of each run, then saves it as PDF
// or prints it through a separately loaded output module. Report drives the dialogs: it makes sure
// the module loads, asks for missing student details, then offers the outputs. Each output fills a
// fresh document, so it takes the journal, pictures and settings as they stand at that moment. The
// name and group travel between the dialogs and the document through QSettings.
constexpr const char* kNameKey = "report/name";
constexpr const char* kGroupKey = "report/group";

// The document's font: DejaVu Sans holds every letter of the report.
QFont ReportFont() {
    QFont font(QString::fromUtf8("DejaVu Sans"));
    font.setPointSizeF(9);
    return font;
}

}  // namespace

// Each run's two PNG images are registered under names made from its number, such as
// run-3-fault.png and run-3-end.png. The same names go to ReportHtml, so both sides must agree or
// the pictures will not be found.
void Workbench::FillReport(QTextDocument& document) const {
    const QSettings settings;
    const simcore::ReportHeader header{
        settings.value(kNameKey).toString().toStdString(),
        settings.value(kGroupKey).toString().toStdString(),
        QDate::currentDate().toString(QString::fromLatin1("dd.MM.yyyy")).toStdString()};
    std::map<std::size_t, simcore::RunPictures> names;
    document.setDefaultFont(ReportFont());
    for (const auto& [run, shots] : shots_) {
        const std::string fault = "run-" + std::to_string(run) + "-fault.png";
        const std::string end = "run-" + std::to_string(run) + "-end.png";
        document.addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(fault)),
                             QImage::fromData(shots.fault, "PNG"));
        document.addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(end)),
                             QImage::fromData(shots.end, "PNG"));
        names[run] = {fault, end};
    }
    document.setHtml(QString::fromStdString(simcore::ReportHtml(journal_, header, names)));
}

void Workbench::SetReportModule(const QString& path) {
    reportModule_ = std::make_unique<ReportModule>(path);
}

// Creates the module object on first use, with the default path unless SetReportModule chose one
// earlier. After this call reportModule_ is set even if the result is null, which lets Report read
// its path and error.
const ReportOutput* Workbench::ReportOutputModule() {
    if (!reportModule_) SetReportModule(ReportModulePath());
    return reportModule_->Output();
}

QString Workbench::ReportModuleError() const {
    return reportModule_ ? reportModule_->Error() : QString();
}

bool Workbench::SaveReportPdf(const QString& path) {
    const ReportOutput* output = ReportOutputModule();
    if (output == nullptr) return false;
    QTextDocument document;
    FillReport(document);
    return output->savePdf(document, path, QString::fromUtf8(simcore::kReportTitle),
                           QString::fromUtf8("Режимы нейтрали: симулятор"));
}

// With always false, asks only for details still empty; with true, asks for both, offering the
// stored values. Returns false on the first cancelled dialog, but an answer already confirmed
// stays stored: cancelling at the group keeps a new name.
bool Workbench::AskStudent(bool always) {
    QSettings settings;
    for (const auto& [key, label] :
         {std::pair{kNameKey, "Фамилия и имя студента:"}, std::pair{kGroupKey, "Группа:"}}) {
        if (!always && !settings.value(key).toString().isEmpty()) continue;
        bool ok = false;
        const QString text =
            QInputDialog::getText(&window_, QString::fromUtf8("Отчёт"), QString::fromUtf8(label),
                                  QLineEdit::Normal, settings.value(key).toString(), &ok);
        if (!ok) return false;
        // An answer of blanks is stored as empty, so it counts as missing the next time.
        settings.setValue(key, text.trimmed());
    }
    return true;
}

void Workbench::Report() {
    if (form_.Running()) return;  // a dialog would hold the run up
    const ReportOutput* output = ReportOutputModule();
    if (output == nullptr) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8("Отчёт"),
                        QString::fromUtf8("Отчёт нельзя сохранить или напечатать: модуль печати ") +
                            reportModule_->Path() + QString::fromUtf8(" не загружается (") +
                            reportModule_->Error() +
                            QString::fromUtf8("). Переустановите пакет neutral-modes-lab."),
                        QMessageBox::Ok, &window_);
        box.setObjectName("ReportModuleMissing");
        box.exec();
        return;
    }
    if (!AskStudent(false)) return;
    QMessageBox box(QMessageBox::Question, QString::fromUtf8("Отчёт"),
                    QString::fromUtf8("Отчёт: ") + QSettings().value(kNameKey).toString() + ", " +
                        QSettings().value(kGroupKey).toString(),
                    QMessageBox::Cancel, &window_);
    QPushButton* pdf = box.addButton(QString::fromUtf8("Сохранить PDF…"), QMessageBox::AcceptRole);
    QPushButton* print = box.addButton(QString::fromUtf8("Печать…"), QMessageBox::AcceptRole);
    QPushButton* student = box.addButton(QString::fromUtf8("Студент…"), QMessageBox::ActionRole);
    box.exec();
    if (box.clickedButton() == student) {
        // Starting over rebuilds the question with the new name and group; cancelling the change
        // ends the report.
        if (AskStudent(true)) Report();
        return;
    }
    // The clicked button is compared by pointer, so Cancel matches neither output and nothing
    // happens.
    if (box.clickedButton() == pdf) {
        const QString path = QFileDialog::getSaveFileName(&window_, QString::fromUtf8("Отчёт"),
                                                          QString::fromUtf8("отчёт.pdf"),
                                                          QString::fromUtf8("PDF (*.pdf)"));
        // A cancelled file dialog gives an empty path and must not raise the warning.
        if (!path.isEmpty() && !SaveReportPdf(path))
            QMessageBox::warning(&window_, QString::fromUtf8("Отчёт"),
                                 QString::fromUtf8("Не удалось записать ") + path);
    } else if (box.clickedButton() == print) {
        QTextDocument document;
        FillReport(document);
        output->print(document, &window_);
    }
}

}  // namespace simqt
