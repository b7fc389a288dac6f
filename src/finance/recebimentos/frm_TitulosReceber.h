#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QToolButton;

// "Cadastro Títulos a Receber": the receivable titles typed by hand (tipo "R", origin "T"). Lists the 25 newest
// receivable titles of the chain; a new title is one call of ins_titreceber_001; due date, value, revenue and note
// are changed, and a title deleted with its note, only while it is typed here and nothing of it is received.
class TfrmTitulosReceber : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmTitulosReceber(QWidget *parent, const janelas::Meios &m);
    ~TfrmTitulosReceber() override;

    QComboBox *cmbLojas;
    QLineEdit *edtId;
    QLineEdit *edtCNPJ;
    QToolButton *btnConsCliente;
    QLineEdit *edtRazao;
    QLineEdit *edtNota;
    QLineEdit *edtSerie;
    QLineEdit *edtParcela;
    QDateEdit *dtpVencto;
    QLineEdit *edtValor;
    QComboBox *cmbCodReceita;
    QLineEdit *edtOrigem;
    QLineEdit *edtCartao;
    QLineEdit *edtRecebto;
    QLineEdit *edtRecebido;
    QLineEdit *edtObs;
    QLineEdit *edtDataAlt;
    QLineEdit *edtHoraAlt;
    QLineEdit *edtUsuario;
    QToolButton *btnConsulta; // "Consulta p/Período"

    QString Data_Dia;
    QString pLoja;

    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    void PreencheGrid();
    // A grid row into the fields; rows without an origin (notes issued elsewhere) are not brought.
    void StringGridClick(int row);
    void cmbLojasChange();
    void btnConsultaClick();

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool validaCampos();

    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void mostra(const QStringList &c);
    void escolheReceita(const QString &codigo);
    QString codigoReceita() const;
    // Back to rest after a refusal: fields disabled, the current row shown again.
    void recusa(const QString &texto);
    AntesAlteracao m_antes; // the title as its alteration found it, until the alteration ends
    const janelas::Meios m_faces;
};
