// Prints a text file to a queue of the print system, as the Print command
// does once its dialog has chosen that printer (the page setup's defaults,
// the job named after the file). Used by the spooler test script.
// Usage: print_to_queue QUEUE FILE
#include <QApplication>
#include <QPrinter>

#include <cstdio>

#include "printing/qt_printer.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: print_to_queue QUEUE FILE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromLocal8Bit(argv[1]));
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat) {
        std::fprintf(stderr, "print_to_queue: no printer %s\n", argv[1]);
        return 1;
    }
    return moravel::app::printFileOn(printer, QString::fromLocal8Bit(argv[2]));
}
