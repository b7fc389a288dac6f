#pragma once

#include "core/Meios.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class TDataModule1R;
struct SessaoUsuario;
struct ConfiguracaoPrograma;

// The base of nearly every window: look, keyboard behaviour (Enter and arrows move between fields, input filters),
// focus colours, date and code normalising, messages and questions in Portuguese.
//
// Controls get their enter, exit and key handlers through OnEnter/OnExit/OnKeyDown/OnKeyPress. FormCreate gives
// every single-line edit, check box, combo box, radio button and memo of the window the standard enter, exit and
// key-down handlers, replacing what was bound to those three events before (a numbers-only edit keeps its exit
// handler). Derived windows call FormCreate() once their controls exist and bind their own handlers after it; a
// window that never called it gets it at its first show.
//
// A window's show step is its FormShow: the base runs it at every showing the program makes (show(), exec()), after
// the window's showEvent chain and, at the first, after FormCreate; a window the desktop gives back from being
// minimised is not shown anew. A window whose step belongs to its first showing alone says so with
// mostraSoNaPrimeira().
class TFormBase : public QDialog
{
    Q_OBJECT
public:
    // A window that works with nothing of the program's: the message box, the search field prompt, the
    // maintenance notice.
    explicit TFormBase(QWidget *parent = nullptr);
    // A window handed what every window works with (a window that uses more keeps its own part beside).
    TFormBase(QWidget *owner, const janelas::MeiosJanela &meios);
    ~TFormBase() override;

    // What every window works with, as this one was handed it. Asked of a window built without it:
    // std::logic_error.
    const janelas::MeiosJanela &meios() const;
    // The logged-in session and the program's configuration of the same.
    SessaoUsuario &sessao() const;
    ConfiguracaoPrograma &configuracao() const;

    // The first key typed into a 2- (3-) decimal value field clears it; shared by the value fields of the window.
    bool bLimpa = false;
    bool bLimpa3 = false;

    static QColor CorFoco();   // light yellow, the field with the focus
    static QColor CorNormal(); // light blue
    static QColor CorFundo();  // the windows' background

    using NotifyEvent = std::function<void(QObject *Sender)>;
    // Key is a Qt::Key; a handler sets it to 0 to consume the key.
    using KeyEvent = std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;
    // Key is the typed character (8 Backspace, 13 Enter); a handler changes it or sets it to 0 to drop it.
    using KeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;

    void OnEnter(QWidget *control, NotifyEvent handler);
    void OnExit(QWidget *control, NotifyEvent handler);
    void OnKeyDown(QWidget *control, KeyEvent handler);
    void OnKeyPress(QWidget *control, KeyPressEvent handler);
    template <class W> void OnEnter(QWidget *control, void (W::*handler)(QObject *))
    {
        OnEnter(control, NotifyEvent(std::bind_front(handler, static_cast<W *>(this))));
    }
    template <class W> void OnExit(QWidget *control, void (W::*handler)(QObject *))
    {
        OnExit(control, NotifyEvent(std::bind_front(handler, static_cast<W *>(this))));
    }
    template <class W> void OnKeyDown(QWidget *control, void (W::*handler)(QObject *, int &, Qt::KeyboardModifiers))
    {
        OnKeyDown(control, KeyEvent(std::bind_front(handler, static_cast<W *>(this))));
    }
    template <class W> void OnKeyPress(QWidget *control, void (W::*handler)(QObject *, QChar &))
    {
        OnKeyPress(control, KeyPressEvent(std::bind_front(handler, static_cast<W *>(this))));
    }

    void FormCreate();
    // The window's show step (above); the base's does nothing.
    virtual void FormShow();

    virtual void ChangeEnter(QObject *Sender);
    virtual void ChangeExit(QObject *Sender);
    virtual void Datas(QObject *Sender);
    void RotZer(QObject *Sender);

    void keydown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void keydown2(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    void SoNumeros(QObject *Sender, QChar &Key);
    void SoLetras(QObject *Sender, QChar &Key);
    void SoLetrasMaiusculas(QObject *Sender, QChar &Key);
    void SoNumerosDecimais(QObject *Sender, QChar &Key);
    void SoNumerosDecimais3(QObject *Sender, QChar &Key);
    void SoNumerosDecimais5(QObject *Sender, QChar &Key);

    void Mensagem(const QString &text, const QString &title = {});
    bool Confirma(const QString &text);
    // kind 0: "Ok" only; otherwise "Sim"/"Não". Answers the choice, or defaultAnswer for "Ok" or a plain close.
    bool Mensagens(int kind, const QString &text, bool defaultAnswer);
    static void EmptyKeyQueue();

    static QString So_Numeros(const QString &text);
    static QString So_Numerosv(const QString &text);

    // Exceptions that no window caught: the Portuguese text of the known kinds (invalid date, required field, key
    // violation, invalid input value), empty for the others.
    static QString TraduzExcecao(const std::exception &e);
    // Shows the translation, or for other exceptions a general message, and writes those to the error log.
    // nullptr: an exception that is no std::exception. Logged through `meios` (nullptr: not logged).
    static void ApplicationEvents1Exception(const std::exception *e, const janelas::MeiosJanela *meios);

    // Maximum typed length: limits typing and pasting only, so code may still set a longer text (a date
    // normalised from its six digits). 0: no maximum.
    static void setMaxLength(QLineEdit *edit, int maxLength);
    static int maxLength(const QLineEdit *edit);
    // A text field the window saves in table.column (lower case, "table.column"): typing and pasting stop at
    // maxLength (the column test checks it against the column), a text set by code (a look-up, a row read) is kept
    // whole, and the save refuses one longer than the column (confereTamanhos). A line edit or a memo.
    static void setSavedColumn(QLineEdit *edit, const QString &tableColumn, int maxLength);
    static void setSavedColumn(QPlainTextEdit *memo, const QString &tableColumn, int maxLength);
    // A line edit saved in a column without a length (text): maxLength limits typing and pasting only, and a text
    // set by code (a document read from a bank file) is kept and saved whole.
    static void setSavedTextColumn(QLineEdit *edit, const QString &tableColumn, int maxLength);
    // The table.column of a tagged field, empty for another; its limit, 0 for none.
    static QString savedColumn(const QWidget *field);
    static int savedMaxLength(const QWidget *field);
    // What a save says of a saved field whose text is longer than its column's declared length, empty when it
    // fits, in the words of the database's own refusal: "O campo <caption> aceita no máximo <n> caracteres
    // (informados <m>)."
    static QString excessoColuna(const QWidget *field, int columnLength);
    // A field's caption: its accessible name, else the label naming it as the window shows it (a buddy, or the
    // label at its left or above it in its layout); empty when it has none.
    static QString legendaCampo(const QWidget *field);
    // Before a save: the first saved field of the window longer than its column (the column's declared length,
    // asked of the database only for a text past the typing limit) said under `titulo` (empty: the window's
    // title), the focus on it, and false; true when every one fits. A text within a wider column, or in one
    // without a length, is saved whole.
    bool confereTamanhos(const QString &titulo = {});
    // The same for a window off TFormBase, on its means.
    static bool confereTamanhos(QWidget *janela, const janelas::MeiosJanela &meios, const QString &titulo);
    // Typed room of a date field: ddmmyy, ddmmyyyy or dd/mm/yyyy. Six would cut a typed 15122026 to 151220, the
    // 15/12/2020.
    static constexpr int TamanhoData = 10;
    // Typing accepts digits only; such an edit keeps its exit handler through FormCreate.
    static void setNumbersOnly(QLineEdit *edit);
    static bool numbersOnly(const QLineEdit *edit);

    static void setColour(QWidget *control, const QColor &colour);

protected:
    // Only the first showing runs FormShow; called from the constructor.
    void mostraSoNaPrimeira();
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Moves the focus from a control to the next (previous) one in tab order.
    void moveFocus(QObject *from, bool forward);

private:
    struct Handlers
    {
        NotifyEvent enter;
        NotifyEvent exit;
        KeyEvent keyDown;
        KeyPressEvent keyPress;
    };
    Handlers &handlersOf(QWidget *control);
    bool handleKey(QObject *control, const Handlers &h, QKeyEvent *event);
    void deliverChar(QObject *control, QChar key, Qt::KeyboardModifiers modifiers);
    void decimalFilter(QObject *Sender, QChar &Key, int decimals, bool *clearFlag, const QString &format);

    std::optional<janelas::MeiosJanela> m_meios; // none: a window that works with nothing of the program's
    QHash<QObject *, Handlers> m_handlers;
    bool m_created = false;
    bool m_soNaPrimeira = false;
    bool m_mostrada = false;
    bool m_delivering = false;
};
