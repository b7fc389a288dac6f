#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The credits: a picture and the list of the pictures the windows use, with their origin.
class TfrmCreditos : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCreditos(QWidget *parent = nullptr);

    QLabel *Image1;
    QPlainTextEdit *Memo1;

private:
    void setupUi();
};
