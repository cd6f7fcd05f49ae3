#include "app/MainWindow.h"

#include "platform/Application.h"

void TForm1::ConnectMatrixHandlers() {}
