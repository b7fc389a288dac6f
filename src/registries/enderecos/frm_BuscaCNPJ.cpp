/*
 * Looks up a company by its CNPJ and offers the data to the window that opened it. ButBuscarClick
 * queries the service and copies the answer into disabled fields, from which escolhida later
 * builds the result. Whether there is a result depends on how the dialog was closed: the export
 * button sets m_exporta, closeEvent turns it into m_exportou, and escolhida answers only when that
 * is set.
 */
#include "registries/enderecos/frm_BuscaCNPJ.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "registries/enderecos/ServicoWeb.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBuscaCNPJ::TfrmBuscaCNPJ(QWidget *parent, const janelas::Com<janelas::Leituras> &m) : QDialog(parent), m_meios(m)
{
    setupUi();
    connect(ButBuscar, &QPushButton::clicked, this, &TfrmBuscaCNPJ::ButBuscarClick);
    connect(btnExporta, &QPushButton::clicked, this, &TfrmBuscaCNPJ::btnExportaClick);
    connect(btnCancela, &QPushButton::clicked, this, &TfrmBuscaCNPJ::btnCancelaClick);
}

TfrmBuscaCNPJ::~TfrmBuscaCNPJ() = default;

void TfrmBuscaCNPJ::setupUi()
{
    setObjectName(QStringLiteral("frmBuscaCNPJ"));
    setWindowTitle(QStringLiteral("Busca CNPJ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    resize(635, 344);
    EditCNPJ = new QLineEdit(this);
    EditCNPJ->setObjectName(QStringLiteral("EditCNPJ"));
    // Each 9 asks for a digit and "_" marks an open position. The separators remain part of
    // text(), so an untouched field reads "../-" and not empty.
    EditCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    EditCNPJ->setMinimumWidth(160);
    ButBuscar = new QPushButton(QStringLiteral("Consultar"), this);
    btnExporta = new QPushButton(QStringLiteral("Exporta"), this);
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    // Goes over the addresses of the member pointers, so that one loop both creates the widgets
    // and stores them. A new result field has to be added here before par can place it.
    for (QLineEdit **e : {&EditTipo, &EditRazaoSocial, &EditPorte, &EditAbertura, &EditSituacao, &EditFantasia,
                          &EditEndereco, &EditNumero, &EditComplemento, &EditBairro, &EditCidade, &EditUF, &EditCEP,
                          &EditEmail, &EditTelefone})
    {
        *e = new QLineEdit(this);
        (*e)->setEnabled(false);
    }

    EditCEP->setMinimumWidth(90);
    using janelas::rotulo;
    auto *g = new QGridLayout;
    // Places a label in the given column and its field in the next, spanning largura columns. With
    // column 0 and width 5, the label takes column 0 and the field columns 1 to 5.
    const auto par = [&](int linha, int coluna, const char *texto, QWidget *campo, int largura = 1)
    {
        g->addWidget(rotulo(QString::fromUtf8(texto), this), linha, coluna);
        g->addWidget(campo, linha, coluna + 1, 1, largura);
    };
    par(0, 0, "Digite o CNPJ:", EditCNPJ);
    g->addWidget(ButBuscar, 0, 2);
    g->addWidget(btnExporta, 0, 3);
    g->addWidget(btnCancela, 0, 4);
    par(1, 0, "Tipo de Empresa", EditTipo);
    par(1, 2, "Porte", EditPorte, 3);
    par(2, 0, "Razão Social", EditRazaoSocial, 5);
    par(3, 0, "Fantasia", EditFantasia, 5);
    par(4, 0, "Situação", EditAbertura);
    par(4, 2, "Situação", EditSituacao, 3);
    par(5, 0, "Endereço:", EditEndereco, 3);
    par(5, 4, "Número", EditNumero);
    par(6, 0, "Complemento", EditComplemento);
    par(6, 2, "Bairro", EditBairro, 3);
    par(7, 0, "Cidade", EditCidade);
    par(7, 2, "UF", EditUF);
    par(7, 4, "CEP", EditCEP);
    par(8, 0, "Endereço Eletrônico", EditEmail, 3);
    par(9, 0, "Telefone", EditTelefone, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
}

void TfrmBuscaCNPJ::ButBuscarClick()
{
    // Removes the mask's separators, since the service address takes the digits alone.
    const QString digitos = TFuncGerais::So_NumerosT(EditCNPJ->text().trimmed());
    const auto resposta = servicoweb::consulta(this, m_meios.banco, m_meios.leituras, servicoweb::ChaveUrlCnpj,
                                               QStringLiteral("/v1/cnpj/") + digitos);
    // The user has already seen the transport error, shown by consulta.
    if (!resposta)
        return;
    using servicoweb::texto;
    // Also covers an answer that is not JSON or not an object: texto gives an empty string for it,
    // which is not "OK".
    if (!servicoweb::empresaEncontrada(*resposta))
    {
        ui::showMessage(QStringLiteral("Sem Informações para o CNPF"), {}, ui::MsgKind::Plain, this);
        return;
    }
    // Pairs each field with the member of the answer that fills it. A member that is missing or
    // null gives an empty text, so after a successful search no value of the previous company
    // stays in these fields.
    const std::pair<QLineEdit *, const char *> campos[] = {
        {EditTipo, "tipo"},         {EditRazaoSocial, "nome"}, {EditPorte, "porte"},
        {EditAbertura, "situacao"}, {EditFantasia, "fantasia"}, {EditEndereco, "logradouro"},
        {EditNumero, "numero"},     {EditComplemento, "complemento"}, {EditBairro, "bairro"},
        {EditCidade, "municipio"},  {EditUF, "uf"},             {EditSituacao, "situacao"},
        {EditEmail, "email"},       {EditTelefone, "telefone"}};
    for (const auto &[campo, chave] : campos)
        campo->setText(texto(*resposta, chave));
    QString cep = texto(*resposta, "cep");
    // Keeps the digits only, so "01.310-100" is shown and exported as "01310100".
    cep.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    EditCEP->setText(cep);
}

void TfrmBuscaCNPJ::btnExportaClick()
{
    // Must be set before close(), which runs closeEvent before it returns.
    m_exporta = true;
    close();
}

void TfrmBuscaCNPJ::btnCancelaClick()
{
    // Leaves m_exporta alone, so closeEvent records that nothing was exported.
    close();
}

std::optional<EmpresaConsultada> TfrmBuscaCNPJ::escolhida() const
{
    // Without an export the opener gets nullopt, even if a company is on display. The cnpj handed
    // over below is the field's text with its separators, unlike the cep, which holds digits only.
    if (!m_exportou)
        return std::nullopt;
    return EmpresaConsultada{.cnpj = EditCNPJ->text(),
                             .razaoSocial = EditRazaoSocial->text(),
                             .fantasia = EditFantasia->text(),
                             .email = EditEmail->text(),
                             .endereco = EditEndereco->text(),
                             .numero = EditNumero->text(),
                             .complemento = EditComplemento->text(),
                             .bairro = EditBairro->text(),
                             .cidade = EditCidade->text(),
                             .uf = EditUF->text(),
                             .cep = EditCEP->text(),
                             .telefone = EditTelefone->text()};
}

void TfrmBuscaCNPJ::closeEvent(QCloseEvent *event)
{
    // Only "Exporta" hands the fields over; the title bar and "Cancela" do not.
    m_exportou = m_exporta;
    // Resets the request so that it counts for one closing only: if the same window is shown again
    // and then cancelled, m_exportou becomes false and the earlier export is not repeated.
    m_exporta = false;
    QDialog::closeEvent(event);
}
