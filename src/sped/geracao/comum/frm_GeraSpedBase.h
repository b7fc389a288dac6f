#pragma once

#include "core/janelas/FormPadrao.h"
#include "sped/execucao/GeracaoSped.h"
#include "sped/geracao/comum/ContextoModulo.h"

#include <QString>
#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace sped::geracao
{
// What the two SPED generation windows share: store, month and year with the period they give, the store's
// fields, the status line and log, the two buttons. The window gathers its fields for its run and shows what the
// run tells; a run keeps the window from closing until it ends.
class TfrmGeraSpedBase : public TFormBase, public execucao::Acompanhamento
{
    Q_OBJECT
public:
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

    // Runs before every read; tests use it to break the connection at a given read.
    std::function<void(execucao::Leitura)> antesDaLeitura;

    virtual execucao::GeracaoSped &geracao() = 0;
    ExecucaoSped &execucao() { return geracao().execucao(); }
    bool emExecucao() const { return m_emExecucao; }

    void FormShow() override;
    void FormClose();
    void cb_LojaChange();
    void ValidaData();
    void ExibeStatus(const QString &texto);
    virtual void Btc3Click() = 0;
    virtual void btnTxtClick();

    // The run on the window's current fields, for its reads.
    execucao::GeracaoSped &geracaoAtual();
    // The month's notes' statement with the run's values written in, as psql runs it (a benchmark's floor).
    QString consultaNotas();

    // What the run tells, shown as the window always has.
    void etapa(const QString &texto) override;
    void progresso(int percentual) override;
    void registra(const QString &linha) override;
    void lista(const QStringList &linhas) override;
    void aviso(const execucao::Aviso &aviso) override;
    bool confirma(const QString &pergunta) override;
    void recusado(execucao::Campo campo) override;
    void dadosLidos() override;
    void lendoMes() override;
    void gravando() override;
    void ocorrencias(const QStringList &lista, const QString &pasta) override;
    void falha(const std::exception &e) override;

protected:
    explicit TfrmGeraSpedBase(const QString &titulo, QWidget *parent, const janelas::MeiosJanela &m);

    // What the window's run takes from the program's session.
    ContextoModulo m_contexto;

    // The run's parameters from the window's fields.
    virtual void sincroniza();
    // The run's read hook goes through the window's; called once the run exists.
    void ligaGeracao();
    // A finished run leaves only "Encerra Programa".
    void conclui(const execucao::Resultado &resultado);
    // Marks the run under way until the guard ends; a run that stopped before its file gives the selectors and both
    // buttons back, so the user can mend the data and run again, or leave.
    struct Rodando
    {
        explicit Rodando(TfrmGeraSpedBase &w) : w(w) { w.m_emExecucao = true; }
        ~Rodando()
        {
            w.m_emExecucao = false;
            w.geracao().termina();
            if (!w.btnTxt->isEnabled()) // enabled only by a complete run
                w.reabre();
        }
        TfrmGeraSpedBase &w;
    };

    // The windows add their own controls to the grid from m_linhaLivre on, then close it with the hint, the
    // status, the log, the progress and the buttons (and the form base's handlers).
    void fechaGrade();
    QGridLayout *m_grade = nullptr;
    int m_linhaLivre = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi(const QString &titulo);
    void reabre();

    bool m_emExecucao = false;
};
} // namespace sped::geracao
