// The lab report as a PDF, read back with poppler's pdftotext and pdfimages; its
// output module, loaded on first use only; and the journal kept from one session of
// the program to the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "simqt/simulator.h"
#include "window_fixture.h"

namespace {

// The program's standard output, or a failure when it does not run.
QString Output(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString()
                                 << " is missing: ./dev installs poppler-utils";
    if (path.isEmpty()) return {};
    QProcess process;
    process.start(path, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The files this process has mapped: its program and every library loaded so far.
QString MappedFiles() {
    QFile maps("/proc/self/maps");
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return QString::fromUtf8(maps.readAll());
}

class ReportTest : public SimWindowTest {
protected:
    void Experiment(const char* number) {
        Get<QComboBox>("IspTNS")->setEditText(QString::fromLatin1(number));
        Click("OkTNS");
    }
};

// Before the first report the process holds no print support; the report's module
// brings it. (The first test of this program to touch the report, and ctest runs each
// test in a process of its own.)
TEST_F(ReportTest, PrintSupportIsLoadedWithTheReportOnly) {
    Click("Ok1");
    Experiment("2");
    EXPECT_FALSE(MappedFiles().contains("libQt6PrintSupport")) << MappedFiles().toStdString();
    EXPECT_FALSE(MappedFiles().contains("neutral-modes-lab/report.so"));

    QTemporaryDir dir;
    ASSERT_TRUE(sim.Bench().SaveReportPdf(dir.filePath("report.pdf")))
        << sim.Bench().ReportModuleError().toStdString();
    EXPECT_TRUE(MappedFiles().contains("libQt6PrintSupport"));
    EXPECT_TRUE(MappedFiles().contains(QFileInfo(REPORT_MODULE).canonicalFilePath()));
    // Found where the build puts it, by the rule the installed program follows.
    EXPECT_EQ(QFileInfo(simqt::ReportModulePath()).canonicalFilePath(),
              QFileInfo(REPORT_MODULE).canonicalFilePath());
}

// Neither the program nor anything it links needs the print support; the module does.
TEST(ReportModule, OnlyTheModuleLinksThePrintSupport) {
    const QString program = Output("ldd", {SIMULATOR_BINARY});
    EXPECT_TRUE(program.contains("libQt6Widgets")) << program.toStdString();
    EXPECT_FALSE(program.contains("PrintSupport")) << program.toStdString();
    const QString module = Output("readelf", {"-d", REPORT_MODULE});
    EXPECT_TRUE(module.contains("[libQt6PrintSupport.so.6]")) << module.toStdString();
}

// A module that is missing or broken: a clear Russian message box, nothing asked and
// nothing written; the scripted PDF fails with the reason.
TEST_F(ReportTest, WithoutItsModuleTheReportSaysSoInRussian) {
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library\n");
    broken.close();
    struct Case {
        QString module;
        const char* reason;
    };
    for (const Case& c : {Case{dir.filePath("missing/report.so"), "(файла нет)"},
                          Case{broken.fileName(), "(Cannot load library "}}) {
        SCOPED_TRACE(c.module.toStdString());
        sim.Bench().SetReportModule(c.module);
        QString dialogs, text, title;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            dialogs += dialog->objectName() + ' ';
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                text = box->text();
                title = box->windowTitle();
            }
            dialog->reject();
        });
        sim.Bench().Report();
        EXPECT_EQ(dialogs, "ReportModuleMissing ");
        EXPECT_EQ(title, QString::fromUtf8("Отчёт"));
        EXPECT_TRUE(text.startsWith(
            QString::fromUtf8("Отчёт нельзя сохранить или напечатать: модуль печати ") + c.module +
            QString::fromUtf8(" не загружается (")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(". Переустановите пакет neutral-modes-lab.")))
            << text.toStdString();

        EXPECT_FALSE(sim.Bench().SaveReportPdf(dir.filePath("report.pdf")));
        // The same reason as the box gave.
        EXPECT_TRUE(text.contains('(' + sim.Bench().ReportModuleError() + ')'))
            << sim.Bench().ReportModuleError().toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("report.pdf")));
    }
}

TEST_F(ReportTest, ThePdfHoldsTheStudentEveryRowItsDerivationAndOnePicturePerMoment) {
    QSettings().setValue("report/name", QString::fromUtf8("Петрова Анна"));
    QSettings().setValue("report/group", QString::fromUtf8("ЭС-31"));
    Click("Ok1");
    QLineEdit* raa = Get<QLineEdit>("Raa");
    raa->setText("10");
    emit raa->textEdited("10");
    Experiment("1");
    Experiment("2");
    ASSERT_EQ(sim.Bench().Shots().size(), 2u);
    // Experiment 1's fault picture is taken in its fault mode: its first pause there.
    EXPECT_NE(sim.Bench().Shots().at(1).fault, sim.Bench().Shots().at(1).end);
    // The last run's end is the window as it is now, kept whole in a small PNG.
    const QByteArray& end = sim.Bench().Shots().at(2).end;
    EXPECT_LT(end.size(), 200000);
    EXPECT_EQ(QImage::fromData(end, "PNG").convertToFormat(QImage::Format_RGB32),
              sim.Bench().Picture().convertToFormat(QImage::Format_RGB32));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("отчёт.pdf");
    ASSERT_TRUE(sim.Bench().SaveReportPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    // The text, searchable (Cyrillic included), on A4 pages.
    QString text = Output("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    text.replace('\n', ' ');
    for (const char* want :
         {"Отчёт о лабораторной работе", "Студент: Петрова Анна", "Группа: ЭС-31",
          "Опыт 1. Сеть TNS", "Опыт 2. Сеть TNS", "Rn = 4 Ом, Ra = 10 Ом", "Режим нормальный",
          "Режим к.з.", "Режим послеаварийный", "К.з. через переходное сопротивление",
          "234.660191562157", "0.1955", "Upe = Iк · Rpe = 1778 · 0.05474 = 97.33 В",
          "В момент замыкания", "В конце опыта"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
    EXPECT_TRUE(text.contains(QDate::currentDate().toString("dd.MM.yyyy")));
    const QString info = Output("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();

    // Two runs, two moments each: four pictures.
    const QStringList images = Output("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(images.size(), 2);
    EXPECT_EQ(images.size() - 2, 4) << Output("pdfimages", {"-list", pdf}).toStdString();
}

TEST(KeptJournal, RowsComeBackAfterARestartUntilTheyAreCleared) {
    QTemporaryDir dir;
    const QString kept = dir.filePath("data/journal.tsv");
    std::vector<simcore::MeasurementJournal::Row> rows;
    {
        simqt::Simulator first(true);
        first.Bench().KeepJournal(kept);
        EXPECT_TRUE(first.Bench().Journal().Rows().empty());
        first.Form().Click(first.Form().Ok1);
        first.Form().TypeText(first.Form().IspTNS, "2");
        first.Form().Click(first.Form().OkTNS);
        rows = first.Bench().Journal().Rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(QFile::exists(kept));
    }
    {
        simqt::Simulator second(true);
        second.Bench().KeepJournal(kept);
        EXPECT_EQ(second.Bench().Journal().Rows(), rows);
        // Offered at once: the journal window shows them.
        ASSERT_NE(second.Bench().JournalWindowIfOpen(), nullptr);
        EXPECT_TRUE(second.Bench().JournalWindowIfOpen()->isVisible());
        EXPECT_EQ(second.Bench().JournalWindowIfOpen()->Table()->RowCount(), 1u);
        second.Bench().Journal().Clear();
        EXPECT_EQ(second.Bench().JournalWindowIfOpen()->Table()->RowCount(), 0u);
        EXPECT_FALSE(QFile::exists(kept));
    }
    simqt::Simulator third(true);
    third.Bench().KeepJournal(kept);
    EXPECT_TRUE(third.Bench().Journal().Rows().empty());
    EXPECT_EQ(third.Bench().JournalWindowIfOpen(), nullptr);
}

}  // namespace
