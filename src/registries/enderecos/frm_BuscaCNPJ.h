#pragma once

#include "core/Meios.h"

#include "registries/janelas/Consulta.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The company the look-up hands back: its fields as shown when it was closed with "Exporta".
struct EmpresaConsultada
{
    QString cnpj, razaoSocial, fantasia, email, endereco, numero, complemento, bairro, cidade, uf, cep, telefone;
};

// Company data of a CNPJ from the public company-registry service. A registry opens it modally and gets the company
// back when it was closed with "Exporta" (exportou()); the menu search opens it stand-alone.
class TfrmBuscaCNPJ : public QDialog, public consulta::Devolve<EmpresaConsultada>
{
    Q_OBJECT
public:
    TfrmBuscaCNPJ(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmBuscaCNPJ() override;

    QLineEdit *EditCNPJ;
    QPushButton *ButBuscar;
    QPushButton *btnExporta;
    QPushButton *btnCancela;
    QLineEdit *EditTipo;
    QLineEdit *EditRazaoSocial;
    QLineEdit *EditPorte;
    QLineEdit *EditAbertura;
    QLineEdit *EditSituacao;
    QLineEdit *EditFantasia;
    QLineEdit *EditEndereco;
    QLineEdit *EditNumero;
    QLineEdit *EditComplemento;
    QLineEdit *EditBairro;
    QLineEdit *EditCidade;
    QLineEdit *EditUF;
    QLineEdit *EditCEP;
    QLineEdit *EditEmail;
    QLineEdit *EditTelefone;
    QString cnpj;

    void ButBuscarClick();
    void btnExportaClick();
    void btnCancelaClick();
    // Whether the last close was "Exporta".
    bool exportou() const { return m_exportou; }
    // None unless the last closing was through "Exporta".
    std::optional<EmpresaConsultada> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    janelas::Com<janelas::Leituras> m_meios;
    void setupUi();
    bool m_exporta = false;
    bool m_exportou = false;
};
