#pragma once

#include "core/Meios.h"
#include "core/janelas/Interfaces.h"
#include "registries/janelas/Consulta.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// What the postal-code look-up hands back: its result fields as it closes.
struct EnderecoConsultado
{
    QString cep;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString codUf;
    QString codMun;

    // Street, district, city, state and the two codes into a registry's fields, in that order.
    void preenche(QLineEdit *endereco, QLineEdit *bairro, QLineEdit *cidade, QLineEdit *estado, QLineEdit *codigoMun,
                  QLineEdit *codigoUf) const;
};

// Address of a CEP from the public postal-code service. A registry opens it modally on its CEP (pedeDoCadastro)
// and gets the address back; the menu search opens it as a stand-alone query (abreAvulsa).
class TfrmBuscaCEP : public QDialog, public consulta::Devolve<EnderecoConsultado>, public janelas::IConsultaAvulsa
{
    Q_OBJECT
public:
    TfrmBuscaCEP(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmBuscaCEP() override;

    QLineEdit *edtCEP;
    QPushButton *btnBusca;
    QPushButton *btnFechar;
    QLineEdit *edtEndereco;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QLineEdit *edtUF;
    QLineEdit *edtCodUF;
    QLineEdit *edtCodMun;
    QString cep;
    int cepInt = 0;

    void FormShow();
    void btnBuscaClick();
    bool validaCEP();
    std::optional<EnderecoConsultado> escolhida() const override;
    // Opened from a registry on the CEP it shows.
    void pedeDoCadastro(const QString &cepDoCadastro);
    // Opened by the menu search: each showing starts from an empty CEP.
    void abreAvulsa() override { m_avulsa = true; }
    bool avulsa() const { return m_avulsa; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    janelas::Com<janelas::Leituras> m_meios;
    bool m_avulsa = false;
    void setupUi();
};
