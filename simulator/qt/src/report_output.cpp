// Finding and loading the report's output module.
#include "simqt/report_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace simqt {

QString ReportModulePath() {
    // LAB_REPORT_MODULE_FROM_BIN: the module's path relative to the programs' folder,
    // set by the build from the install folders.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QString::fromUtf8(LAB_REPORT_MODULE_FROM_BIN));
}

ReportModule::ReportModule(const QString& path) : library_(path) {}

const ReportOutput* ReportModule::Output() {
    if (output_ != nullptr) return output_;
    if (!QFileInfo::exists(library_.fileName())) {
        error_ = QString::fromUtf8("файла нет");
        return nullptr;
    }
    if (!library_.load()) {
        error_ = library_.errorString();
        return nullptr;
    }
    const auto entry = reinterpret_cast<ReportOutputEntry>(library_.resolve(kReportOutputEntry));
    const ReportOutput* output = entry != nullptr ? entry() : nullptr;
    if (output == nullptr || output->layout != kReportOutputLayout) {
        error_ = QString::fromUtf8("модуль другой версии");
        return nullptr;
    }
    error_.clear();
    output_ = output;
    return output_;
}

}  // namespace simqt
