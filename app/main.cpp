// orbconv: conversion of a satellite's orbit elements and state vectors
// between coordinate frames.

#include "app/MainWindow.h"
#include "platform/Application.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  try {
    TApplication application(argc, argv);
    Form1 = new TForm1;  // the first window created: the application's main window
    Form1->setAttribute(Qt::WA_DeleteOnClose);
    Form1->show();
    return (TApplication::exec(), 0);
  } catch (const std::exception& error) {
    // Nothing else is left to show it: the application object is gone.
    std::fprintf(stderr, "orbconv: %s\n", error.what());
  }
  return 0;
}
