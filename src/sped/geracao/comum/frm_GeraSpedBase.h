#pragma once

#include "core/FormPadrao.h"
#include "sped/txt/DOVaSpedArquivo.h"
#include "sped/geracao/comum/ExecucaoSped.h"
#include "sped/geracao/comum/dados/LeituraSped.h"

#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace sped::geracao
{
class LeitorNfce;

// What the two SPED generation windows share: store, month and year with the period they give, the store's
// fields, the status line and log, the two buttons, and the tagged read with its common tags. A run keeps the
// window from closing until it ends.
class TfrmGeraSpedBase : public TFormBase
{
    Q_OBJECT
public:
    // The read failed on the database or on a value; the read has shown why. Never taken for "no row".
    static inline const QString LeituraFalhou = QStringLiteral("FALHA");

    ~TfrmGeraSpedBase() override;

    QComboBox *cb_Loja;
    QComboBox *cbMeses;
    QComboBox *cbAno;
    QLineEdit *edtIni, *edtFim, *edtVersao;
    QLineEdit *edtCnpj, *edtInscricao, *edtRazao, *edtCodIbge, *edtEstado, *edtRegime;
    QLineEdit *edtLocal;
    QLabel *lblStatus;
    QPlainTextEdit *memoTXT;
    QProgressBar *ProgressBar1;
    QPushButton *Btc3;   // "Confirmar Sped"
    QPushButton *btnTxt; // "Encerra Programa"
    QLabel *Label1;

    QString Public_UF_Loja; // the chosen store's state

    // Runs before every read with its tag; tests use it to break the connection at a given read.
    std::function<void(const QString &tag)> antesDaLeitura;

    virtual ExecucaoSped &execucao() = 0;
    bool emExecucao() const { return m_emExecucao; }

    void FormShow();
    void FormClose();
    void cb_LojaChange();
    void ValidaData();
    static QString DevolveDiaMes(const QString &mesAno);
    void ExibeStatus(const QString &texto);
    virtual void Btc3Click() = 0;
    virtual void btnTxtClick();

    // The tagged read: "ERR" (no row, or a tag without answer), "OK", "CON", "LOJ", "NaoCad",
    // "Sem Movimento Notas", or LeituraFalhou.
    QString BuscaSql(const QString &lOperacao);
    // The statement of a tag with the run's values written in, as psql runs it (a benchmark's floor).
    QString consultaComValores(const QString &tag);

protected:
    explicit TfrmGeraSpedBase(const QString &titulo, QWidget *parent = nullptr);

    struct Leitura
    {
        QString sql;
        LeituraSped::Binds binds;
        std::function<QString()> trata; // runs on the first row; answers the read's answer
    };
    // The statement and the handling of a tag; the windows add their own tags.
    virtual Leitura leitura(const QString &tag);
    LeituraSped &leituras();

    // The common steps of both runs; each answers false when the run stops there.
    bool leParametros();
    bool leContador();
    bool leLoja(const QString &tituloLoj);
    bool leParticipantes();
    bool leNaoCadastrados();
    bool leProdutos();
    bool avisaNaoCadastrados();
    bool leConta();
    bool checaLoja();
    // What the file needs from the registries (store chosen and allowed, accountant, store data), read before the
    // user is asked to confirm the run, so a missing piece is told first.
    bool conferePrevia(const QString &tituloLoj);
    // Stop: the message boxes in order, each text with its caption.
    void para(std::initializer_list<std::pair<QString, QString>> mensagens);
    // Marks the run under way until the guard ends; a run that stopped before its file gives the selectors and both
    // buttons back, so the user can mend the data and run again, or leave.
    struct Rodando
    {
        explicit Rodando(TfrmGeraSpedBase &w) : w(w)
        {
            w.m_emExecucao = true;
            w.m_ocorrencias.clear();
        }
        ~Rodando()
        {
            w.m_emExecucao = false;
            w.leituras().termina();
            if (!w.btnTxt->isEnabled()) // enabled only by a complete run
                w.reabre();
        }
        TfrmGeraSpedBase &w;
    };
    // The versions of the year item for edtVersao.
    virtual QString versaoDoAno(const QString &item) const = 0;
    void balanco(Money saldo, const QString &recolher, const QString &transportar);
    // The file component's design settings: delimiter "|", values trimmed, the delimiter not replaced, money "#0.00".
    // Its findings (OnError) join the run's list, shown when the file is written.
    void configura(TDOVaSPEDArquivo &componente);
    // The registry data the file needs and the run found empty, each with the window it is filled in.
    virtual void faltasDeCadastro(QStringList &faltas);
    // The run's findings, shown at the end of a written file (a list the user can save).
    QStringList m_ocorrencias;
    // Writes (salva) the file prefixo + month name + "-" + year + "_" + CNPJ digits + ".Txt" into the SPED folder, with the
    // period's dates; statusAntes (when given) is shown before the name is set.
    void gravaArquivo(TDOVaSPEDArquivo &componente, const std::function<void()> &salva, const QString &prefixo,
                      const QString &statusAntes = {});
    // The period's NFC-e folder of the read parameters: every cancellation read first, then each file (the
    // cancellations too) through `entrada`, which answers false to stop; `falha` shows and logs a file that cannot
    // be read. False when a file stopped the scan ("Avise ao Suporte. XML " and its path shown).
    bool varrePastaNfce(LeitorNfce &leitor, const std::function<bool(const QString &)> &entrada,
                        const std::function<void(const QString &, const QString &)> &falha);
    // Up to `tamanho` characters of the year item from two past its first ":".
    static QString depoisDosDoisPontos(const QString &item, int tamanho);

    // The windows add their own controls to the grid from m_linhaLivre on, then close it with the hint, the
    // status, the log, the progress and the buttons (and the form base's handlers).
    void fechaGrade();
    // The note the failing read was on ("Nota ... Serie ..."), shown with the read's failure texts.
    QString m_notaEmLeitura;
    QGridLayout *m_grade = nullptr;
    int m_linhaLivre = 0;

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi(const QString &titulo);
    void reabre();
    QString periodoIni() const;
    QString periodoFim() const;
    QString cnpjLoja() const;
    QString tratamentoParam();
    QString tratamentoContador();
    QString tratamentoLoja();
    QString tratamento0150();
    QString tratamentoNaoCad();
    QString tratamento0200();
    QString tratamentoConta();

    std::unique_ptr<LeituraSped> m_leituras;
    bool m_emExecucao = false;
};
} // namespace sped::geracao
