#pragma once

#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/dados/EmissaoSql.h"

#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// What the NF-e event windows share on the issuing base: the store list, the issued note's look-up in NFe_Lojas,
// the store's certificate and the emitter configuration loaded into the component, the progress line, the reading
// of the authority's reply, the reply copies in the NF-e XML folder.
class TEventoNFeBase : public TBaseNFe
{
    Q_OBJECT
public:
    explicit TEventoNFeBase(QWidget *parent, const janelas::Meios &m);

    QComboBox *cb_Loja;
    // The note fields; none in the windows that work on a store only.
    QLineEdit *edt_Nota = nullptr, *edt_Serie = nullptr, *edt_Chave = nullptr, *edt_Destinatario = nullptr,
              *edt_Status = nullptr, *edt_Protocolo = nullptr, *edt_Motivo = nullptr;
    QPlainTextEdit *mm_Texto = nullptr; // "Texto entre 15 e 300 Caracteres :", where the window has one
    QLabel *lbl_Aguarde;                // "Acesso ao Banco ..."
    QLabel *lbl_Status;                 // the progress line
    QPushButton *Btc1, *Btc3;
    QString pLoja;
    int Public_RetornoCarta = 0;

    void FormShow() override;
    void cb_LojaChange();
    void edt_NotaKeyPress(QObject *Sender, QChar &Key);
    void ExibeStatus(const QString &texto);
    void DOVaNFe1StatusChange();
    void Limpa();
    // Store chosen, the user's right on it where asked, the window's own check, certificate, configuration and,
    // for the windows that print, the DANFE templates. False after the failing step's message.
    bool Prepara(bool checaLoja, bool imprime, const std::function<bool()> &checaTexto = {});
    // The note of the typed store, series and number, or none after its message.
    std::optional<emissao::NotaEmitida> AchaNota();
    // The result the authority gave to the batch's event of that key, type and sequence: its status, or empty.
    QString StatusEvento(const QString &chave, int tipo, int sequencia, QString *motivo = nullptr, QString *protocolo = nullptr);
    // "ERR." and the rejection text of a component error.
    static QString Digesto(const QString &erro);
    // The reply copy directly in the NF-e XML folder.
    bool GravaCopia(const QString &nome, const QString &conteudo);
    QString PastaNFe() const;
    // The DANFE templates for a window that prints; false after the message (and the heading, where asked).
    bool DanfeDoEvento(bool marcaCabecalho);
    // The window's text box holds more than 14 characters, else the message with its title.
    bool TextoMinimo(const QString &mensagem, const QString &titulo);
    // The text box as the event of that type carries it, with the loaded configuration: refused (naming the
    // character, caption titulo) when a character goes as "?", measured on what goes (the minimum message, and
    // maximo with its message when given); none after a refusal. The window asks with TextoMudado when it changes.
    struct TextoEvento
    {
        QString enviado;
        bool mudou = false;
    };
    std::optional<TextoEvento> TextoDoEvento(int tpEvento, const QString &campo, const QString &titulo,
                                             const QString &minimo, int maximo = 0, const QString &excesso = {});
    // "<campo> vai para a SEFAZ assim:" with the text, then the question.
    static QString TextoMudado(const QString &campo, const QString &enviado, const QString &pergunta);

protected:
    // Adds the note fields (and the text box when asked) and the two buttons under the base's heading.
    void montaCampos(bool comTexto, const QString &acao, bool comNota = true);
    // The window's own controls go here, between the note fields and the progress line.
    QVBoxLayout *meio = nullptr;
    void montaNota(QGridLayout *g, int linha);
    void aguarde(bool sim);
    void closeEvent(QCloseEvent *event) override;
};
