// The simulator: one window with the network scheme and its experiments.
#include <QApplication>
#include <QStandardPaths>
#include <iostream>

#include "command_line.h"
#include "platform_start.h"
#include "simqt/simulator.h"

int main(int argc, char** argv) {
    if (const auto code = simqt::AnswerCommandLine(argc, argv, std::cout, std::cerr)) return *code;
    simqt::PlatformStart start;
    QApplication app(argc, argv);
    start.Succeeded();
    if (const QStringList rest = app.arguments(); rest.size() > 1)
        return simqt::RefuseArgument(rest.at(1).toStdString(), std::cerr);
    simqt::SetUpApplication();
    simqt::Simulator simulator;
    simulator.ShowAsLastTime();
    // The measurement journal lasts from one session to the next until it is cleared.
    simulator.Bench().KeepJournal(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/journal.tsv");
    return app.exec();
}
