/*
 * Looks up an address by its CEP and shows it in disabled, read-only fields. A search goes from
 * btnBuscaClick through validaCEP to servicoweb::consulta, and the members of the answer are
 * copied into the fields. Those fields are also the result store: escolhida reads them back when
 * the opener asks for the address. pedeDoCadastro or abreAvulsa must be called before the dialog
 * is shown, because FormShow decides by m_avulsa whether to keep or empty the CEP.
 */
#include "registries/enderecos/frm_BuscaCEP.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "registries/enderecos/ServicoWeb.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
void aviso(QWidget *janela, const QString &texto)
{
    ui::showMessage(texto, {}, ui::MsgKind::Information, janela);
}

QLineEdit *resultado(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}
} // namespace

TfrmBuscaCEP::TfrmBuscaCEP(QWidget *parent, const janelas::Com<janelas::Leituras> &m) : QDialog(parent), m_meios(m)
{
    setupUi();
    connect(btnBusca, &QPushButton::clicked, this, &TfrmBuscaCEP::btnBuscaClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // Lets eventFilter see the keys typed in the CEP field before the field handles them.
    edtCEP->installEventFilter(this);
}

TfrmBuscaCEP::~TfrmBuscaCEP() = default;

void TfrmBuscaCEP::setupUi()
{
    setObjectName(QStringLiteral("frmBuscaCEP"));
    setWindowTitle(QStringLiteral("Busca CEP"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    resize(529, 206);
    edtCEP = new QLineEdit(this);
    edtCEP->setObjectName(QStringLiteral("edtCEP"));
    TFormBase::setNumbersOnly(edtCEP);
    TFormBase::setMaxLength(edtCEP, 8);
    btnBusca = new QPushButton(QStringLiteral("Busca CEP"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    edtEndereco = resultado(this);
    edtBairro = resultado(this);
    edtCidade = resultado(this);
    edtUF = resultado(this);
    edtCodUF = resultado(this);
    edtCodMun = resultado(this);

    using janelas::rotulo;
    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("CEP:"), this), 0, 0);
    g->addWidget(edtCEP, 0, 1);
    g->addWidget(btnBusca, 0, 2);
    g->addWidget(btnFechar, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Endereço:"), this), 1, 0);
    g->addWidget(edtEndereco, 1, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Bairro:"), this), 2, 0);
    g->addWidget(edtBairro, 2, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Cidade:"), this), 3, 0);
    g->addWidget(edtCidade, 3, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Estado:"), this), 3, 4);
    g->addWidget(edtUF, 3, 5);
    g->addWidget(rotulo(QStringLiteral("Cód.UF"), this), 4, 0);
    g->addWidget(edtCodUF, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Cód.Município"), this), 4, 2);
    g->addWidget(edtCodMun, 4, 3);
    g->setColumnStretch(3, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
}

void TfrmBuscaCEP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // as the windows on TFormBase: not when the desktop gives the window back from being minimised
    if (!event->spontaneous())
        FormShow();
}

// The trailing underscores keep the first three parameters from hiding the members of the same
// name. Note the order of the last two: the municipality code comes before the state code, the
// reverse of the struct.
void EnderecoConsultado::preenche(QLineEdit *endereco_, QLineEdit *bairro_, QLineEdit *cidade_, QLineEdit *estado,
                                  QLineEdit *codigoMun, QLineEdit *codigoUf) const
{
    endereco_->setText(endereco);
    bairro_->setText(bairro);
    cidade_->setText(cidade);
    estado->setText(uf);
    codigoMun->setText(codMun);
    codigoUf->setText(codUf);
}

// Returns a value in every case, even when nothing was searched; the strings are then whatever the
// fields hold, possibly empty. The initialiser is positional, so its order must follow the members
// of EnderecoConsultado.
std::optional<EnderecoConsultado> TfrmBuscaCEP::escolhida() const
{
    return EnderecoConsultado{edtCEP->text(), edtEndereco->text(), edtBairro->text(), edtCidade->text(),
                              edtUF->text(),  edtCodUF->text(),    edtCodMun->text()};
}

// Clearing m_avulsa is what makes the CEP survive the FormShow that follows.
void TfrmBuscaCEP::pedeDoCadastro(const QString &cepDoCadastro)
{
    m_avulsa = false;
    edtCEP->setText(cepDoCadastro);
    cep = cepDoCadastro;
}

void TfrmBuscaCEP::FormShow()
{
    for (QLineEdit *e : {edtEndereco, edtBairro, edtCidade, edtUF})
        e->clear();
    if (m_avulsa)
        edtCEP->clear();
    // Puts the cursor in the CEP field, so that typing or Enter works at once.
    edtCEP->setFocus();
}

bool TfrmBuscaCEP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtCEP && event->type() == QEvent::KeyPress)
    {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Enter and Down move on to the next widget. Returning true consumes the key; otherwise
        // Enter would travel up to the dialog and could press its default button.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down)
        {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Works on the member cep, which the caller must have set, and fills cepInt. The text checks stop
// at the first that applies, but the conversion is tried regardless, so two messages can appear.
// "abcdefgh" has no digit and does not convert, giving both; "1234567a" passes the digit test,
// which only asks for at least one, and is refused by the conversion alone.
bool TfrmBuscaCEP::validaCEP()
{
    const QString aparado = cep.trimmed();
    QString texto;
    if (aparado.isEmpty())
        texto = QStringLiteral("Informe o CEP.");
    else if (aparado.size() != 8)
        texto = QStringLiteral("O CEP tem que possuir 8 posições.");
    else if (std::none_of(aparado.cbegin(), aparado.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        texto = QStringLiteral("O CEP possui SOMENTE números.");
    if (!texto.isEmpty())
        aviso(this, texto);
    bool convertido = false;
    // The number loses leading zeros: "01310100" becomes 1310100. That is why the length is
    // checked on the text.
    cepInt = aparado.toInt(&convertido);
    if (!convertido)
        aviso(this, QStringLiteral("Erro de conversão do CEP."));
    return texto.isEmpty() && convertido;
}

void TfrmBuscaCEP::btnBuscaClick()
{
    // validaCEP reads this member, not the field, so it has to be refreshed first.
    cep = edtCEP->text();
    if (cep.isEmpty())
    {
        ui::showMessage(QStringLiteral("Informe o CEP."), {}, ui::MsgKind::Plain, this);
        edtCEP->setFocus();
        return;
    }
    if (!validaCEP())
        return;
    for (QLineEdit *e : {edtEndereco, edtBairro, edtCidade, edtUF})
        e->clear();
    // Builds the path from the text and not from cepInt, so that a leading zero is kept.
    const auto resposta =
        servicoweb::consulta(this, m_meios.banco, m_meios.leituras, servicoweb::ChaveUrlCep,
                             QStringLiteral("/ws/") + TFuncGerais::So_NumerosT(cep) + QStringLiteral("/json"));
    // A transport failure was already reported by consulta, and an answer that is not a JSON
    // object ends the search without a message.
    if (!resposta || !resposta->is_object())
        return;
    // The mere presence of the member means not found; its value is not looked at.
    if (resposta->contains("erro"))
    {
        ui::showMessage(QStringLiteral("Não Encontrei o CEP"), {}, ui::MsgKind::Plain, this);
        ui::showMessage(QStringLiteral("Sem Informações para o CEP"), {}, ui::MsgKind::Plain, this);
        return;
    }
    using servicoweb::texto;
    // The code joins two parts: "3550308" is split into "35" for the state and "50308" for the
    // municipality. If the member is missing, both fields become empty.
    const QString ibge = texto(*resposta, "ibge");
    edtUF->setText(texto(*resposta, "uf"));
    edtCidade->setText(texto(*resposta, "localidade"));
    edtBairro->setText(texto(*resposta, "bairro"));
    edtCodUF->setText(ibge.left(2));
    edtCodMun->setText(ibge.mid(2, 5));
    edtEndereco->setText(texto(*resposta, "logradouro"));
}

void TfrmBuscaCEP::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}
