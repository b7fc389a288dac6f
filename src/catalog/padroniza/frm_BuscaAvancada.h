#pragma once

#include "catalog/padroniza/CondicoesBusca.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/Interfaces.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StringGrid;

// Composes a search on the table its opener names without typing SQL: column, operator, value, repeated,
// with parentheses. Supplier/customer searches are handed to the registry window; product searches are listed here.
class TfrmBuscaAvancada : public TFormBase, public janelas::ITabelaAberta
{
    Q_OBJECT
public:
    explicit TfrmBuscaAvancada(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBuscaAvancada() override;

    QComboBox *cmbCampo;
    QComboBox *cmbOperador;
    QLineEdit *edtArgumento;
    QLineEdit *edtTipo;
    QPushButton *btnParentesesA;
    QPushButton *btnParentesesF;
    QPlainTextEdit *mmo2;
    QPlainTextEdit *mmo1;
    QPushButton *btnLimpar;
    QPushButton *btnConsulta;
    QLineEdit *edtItens;
    QPushButton *Button1;
    ::StringGrid *stgBusca;
    QLineEdit *edtRetornaId;
    QString ultimoOperador;
    QString tipoDoCampo;

    void FormShow() override;
    void cmbCampoSelect(int index);
    void cmbOperadorSelect(int index);
    // Finishes the value typed (leaving the value box does it).
    void confirmaValor();
    void btnParentesesAClick();
    void btnParentesesFClick();
    void Button1Click();
    void btnLimparClick();
    void btnConsultaClick();
    void stgBuscaClick();
    void stgBuscaDblClick();

    void ChangeEnter(QObject *Sender) override;
    void ChangeExit(QObject *Sender) override;

    const busca::Condicoes &condicoes() const { return m_condicoes; }
    // The table searched, named by the opener before the window shows.
    void defineTabela(const QString &tabela) override { m_tabela = tabela; }

protected:

private:
    void setupUi();
    void inicializaGrid();
    void mostra();
    QString baseSql() const;
    void preencheTabelaNoGrid(const QString &sql, const busca::Valores &valores);

    busca::Condicoes m_condicoes;
    QString m_tabela;      // the table as the opener named it
    QStringList m_colunas; // its columns, in the server's order
    QStringList m_tipos;
};
