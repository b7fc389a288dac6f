#pragma once

#include "core/janelas/Interfaces.h"
#include "core/Meios.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

// The window the user works from after logging in: a board of tiles in ten columns over a background picture
// that scrolls sideways. Header tiles open the grouped menu of an area, the others open single windows by class
// name after the profile check. Around the board: the menu search, the user, the password change, the reminders
// counter, help, version, credits, a link and a clock.
class TFormMenuPrincipal : public QDialog, public janelas::IMenuPrincipal
{
    Q_OBJECT
public:
    TFormMenuPrincipal(QWidget *parent, const janelas::Meios &m);
    ~TFormMenuPrincipal() override;

    // What the menu was handed; the windows it opens are handed it.
    janelas::Meios meios() const { return m_meios; }

    // Top bar
    QWidget *Panel1;
    QLineEdit *edtBuscaMenu;
    QPushButton *btnBuscaMenu;
    QLabel *lbl1; // "Usuário conectado"
    QPushButton *btnTrocaSenha;
    // Board
    QScrollArea *ScrollBox1;
    QLabel *Image1; // background picture
    QWidget *bloco01;
    QLabel *lblLin1;
    QLabel *lblLin2;
    QLabel *lblLin3;
    // Footer
    QWidget *Panel3;
    QLabel *lblVersao;
    QPushButton *btnCreditos;
    QLabel *lnklbl1;
    QLabel *Label8; // clock
    QTimer *Timer1;

    QString caminhoImagem; // path of the picture loaded as background

    // Loads the background from the program's "Imagens" folder; a picture that does not load gives
    // "Imagens/SemImagem.jpg". Keeps the path loaded in caminhoImagem.
    void CarregaImagem(const QString &nomeImagem) override;
    // Puts the connected user in the top bar and empties the clock until its first tick.
    void MostraUsuario(const QString &usuario) override;

    void FormShow();
    void Timer1Timer();

    // Takes the entry's table, checks the profile, then opens the window (the reminder editor modally), handing it
    // the table and what `prepara` hands it before it shows.
    void ChecaForm(const QString &programa, const QString &tabela, const QString &classe,
                   const std::function<void(QWidget *)> &prepara = {});
    // Opens the registered window, or shows again the open one; no profile check.
    void CriaForm(const QString &classe, bool exclusiva, const std::function<void(QWidget *)> &prepara = {});
    // The rows of the menu group: row 0 the title, then the entries, each a packed text; none for an unknown group.
    static QStringList MontaVetor(const QString &grupo);
    // Shows the grouped menu of vetMenus modally.
    void ChamaMenu();
    // Builds a group into vetMenus (an unknown group leaves it as it was) and shows it.
    void AbreGrupo(const QString &grupo);
    // The rows of the menu group last built, handed to the grouped menu.
    QStringList vetMenus;
    // The table of the entry last chosen (the grouped menu and the menu search hand theirs back), handed to the
    // window it opens.
    QString tabelaAberta;

    void ContaLembretes();

    // Menu search: Enter in the field lists by class name, the button in the server's order.
    void edtBuscaMenuKeyPress();
    void btnBuscaMenuClick();
    void BuscaMenu(bool ordenado);

    void btnTrocaSenhaClick();
    void btnCreditosClick();
    void imgAjudaClick();
    void lnklbl1Click();
    void img001Click(); // new reminder, then count again
    void img002Click(); // today's reminders
    void EstatisticaProdutos();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    janelas::Meios m_meios;
    void setupUi();
    void buildBoard(QWidget *board);
    void connectSignals();
    void scrollBoard(int steps);
};
