#pragma once
// The message box through which every error reaches the user.
//
// Tests install their own presenter so that nothing modal blocks them and the
// messages can be checked.

#include <QString>

#include <functional>

using MessagePresenter = std::function<void(const QString& title, const QString& text)>;

// Installs `presenter` (an empty one restores the modal box) and returns the
// previous one.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// Shows an error message, modally, over the active window.
void ShowMessage(const QString& title, const QString& text);

// The title of the program's own message boxes: the program's file name.
QString ProgramTitle();
