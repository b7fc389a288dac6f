#pragma once

#include "core/Meios.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
class QTimer;
class SingleInstance;

// The entry window: the program's mark and a progress bar for about 2.5 s, then the login window (the window
// class registered as "TTelaLogin"), unless another copy of the program is already running for this user.
class TFormEntrada : public QWidget
{
    Q_OBJECT
public:
    // The login is handed `meios`.
    TFormEntrada(QWidget *parent, const janelas::Meios &meios);
    ~TFormEntrada() override;

    QLabel *Image1;
    QProgressBar *pb1;
    QTimer *Timer1;

    // The single-copy lock; tests point it elsewhere.
    QString lockPath;
    // The first-run window wrote the configuration file: the program ends and is started again.
    bool configGravada = false;

    void FormShow();
    void Timer1Timer();
    // True when no other copy of the program runs for this user (this copy then holds the lock).
    bool ChecaExe();
    // The login window this window opened, while it exists.
    QWidget *telaLogin() const { return m_login; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    janelas::Meios m_meios;
    void setupUi();
    std::unique_ptr<SingleInstance> m_lock;
    QPointer<QWidget> m_login;
};
