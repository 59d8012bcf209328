// The simulator: one window with the network scheme and its experiments.
#include <QApplication>

#include "simqt/simulator.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  simqt::Simulator simulator;
  simulator.Show();
  return app.exec();
}
