/*
 * Window for editing the accountant's single row. The constructor builds the fields and wires the
 * events, FormShow loads the row through leContador, and btnSalvarClick validates, saves and
 * closes. bExiste, set by the load, links the two ends: it decides whether the save updates or
 * inserts. Pressing Enter in the document, e-mail or state field checks that field at once, while
 * Validacoes checks the whole form before saving. The municipality codes are read-only and come
 * from the stored row or from the municipality search.
 */
#include "sped/geracao/cadastros/frm_DadosContador.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/Dialogs.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "sped/geracao/cadastros/dados/CadastrosSpedSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

const QString TfrmDadosContador::Titulo = QStringLiteral(" Dados do Contador");

namespace
{
// A failure is told twice, the second time in the database's words; the window neither logs nor disconnects.
const janelas::Falha FalhaContador{.local = {},
                                   .texto = janelas::SemConexao,
                                   .titulo = janelas::TituloConexao,
                                   .tituloDetalhe = QStringLiteral("Contador"),
                                   .registra = false,
                                   .desconecta = false};
} // namespace

TfrmDadosContador::TfrmDadosContador(QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmDadosContador"));
    setWindowTitle(Titulo);
    // Creates a named field; a max of 0 leaves the length unlimited, as for the state's name.
    const auto edit = [this](const char *nome, int max)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (max > 0)
            TFormBase::setMaxLength(e, max);
        return e;
    };
    cmbCnpjCpf = new QComboBox(this);
    cmbCnpjCpf->setObjectName(QStringLiteral("cmbCnpjCpf"));
    // The order is data: the index, 0 for CNPJ and 1 for CPF, is what gets stored as the type.
    cmbCnpjCpf->addItems({QStringLiteral(" Informa CNPJ"), QStringLiteral(" Informa CPF")});
    // 18 is the length of a punctuated CNPJ, 00.000.000/0000-00.
    edtCnpjCpf = edit("edtCnpjCpf", 18);
    edtRazaoSocial = edit("edtRazaoSocial", 45);
    edtCRC = edit("edtCRC", 14);
    edtEndereco = edit("edtEndereco", 45);
    edtNumero = edit("edtNumero", 5);
    edtComplemento = edit("edtComplemento", 30);
    edtBairro = edit("edtBairro", 35);
    edtCidade = edit("edtCidade", 35);
    edtEstado = edit("edtEstado", 2);
    edtEstado->setText(QStringLiteral("RJ"));
    edtNomeEstado = edit("edtNomeEstado", 0);
    edtNomeEstado->setReadOnly(true);
    edtCep = edit("edtCep", 8);
    TFormBase::setNumbersOnly(edtCep);
    edtCodigoUF = edit("edtCodigoUF", 2);
    TFormBase::setNumbersOnly(edtCodigoUF);
    edtCodigoUF->setReadOnly(true);
    // Holds the last five digits of the seven-digit municipality code; edtCodigoUF holds the first
    // two.
    edtCodMun = edit("edtCodMun", 5);
    TFormBase::setNumbersOnly(edtCodMun);
    edtCodMun->setReadOnly(true);
    edtTelefones = edit("edtTelefones", 25);
    edtEmail = edit("edtEmail", 110);
    btnMunicipios = new QPushButton(QStringLiteral("Consulta Códigos Municípios"), this);
    btnMunicipios->setObjectName(QStringLiteral("btnMunicipios"));
    btnSalvar = new QPushButton(QStringLiteral("Gravar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));

    auto *g = new QGridLayout(this);
    int lin = 0;
    // Places a label and its field on the current row without moving to the next one, so the
    // caller advances lin. That lets a second pair share the row, as Número and Complemento do.
    const auto par = [&](const QString &rotulo, QWidget *w, int col = 0, int span = 3)
    {
        g->addWidget(janelas::rotulo(rotulo, this), lin, col, Qt::AlignRight);
        g->addWidget(w, lin, col + 1, 1, span);
    };
    g->addWidget(cmbCnpjCpf, lin, 0);
    g->addWidget(edtCnpjCpf, lin, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("CRC"), this), lin, 2, Qt::AlignRight);
    g->addWidget(edtCRC, lin++, 3);
    par(QStringLiteral("Nome / Razão Social"), edtRazaoSocial);
    ++lin;
    par(QStringLiteral("Endereço"), edtEndereco);
    ++lin;
    par(QStringLiteral("Número"), edtNumero, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Complemento"), this), lin, 2, Qt::AlignRight);
    g->addWidget(edtComplemento, lin++, 3);
    par(QStringLiteral("Bairro"), edtBairro, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("CEP"), this), lin, 2, Qt::AlignRight);
    g->addWidget(edtCep, lin++, 3);
    par(QStringLiteral("Estado"), edtEstado, 0, 1);
    g->addWidget(edtNomeEstado, lin, 2, 1, 2);
    ++lin;
    g->addWidget(btnMunicipios, lin++, 1, 1, 3, Qt::AlignLeft);
    par(QStringLiteral("Cód. UF"), edtCodigoUF, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Cód. Município"), this), lin, 2, Qt::AlignRight);
    g->addWidget(edtCodMun, lin++, 3);
    par(QStringLiteral("Cidade"), edtCidade);
    ++lin;
    par(QStringLiteral("Telefones"), edtTelefones);
    ++lin;
    par(QStringLiteral("E-mail"), edtEmail);
    ++lin;
    g->addWidget(btnSalvar, lin, 3, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // activated fires on the user's choice and not on setCurrentIndex, so loading the row does not
    // run mascaracnpjcpf through this connection.
    connect(cmbCnpjCpf, &QComboBox::activated, this, &TfrmDadosContador::mascaracnpjcpf);
    connect(btnMunicipios, &QPushButton::clicked, this, &TfrmDadosContador::btnMunicipiosClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmDadosContador::btnSalvarClick);
    FormCreate();
    // Wraps a handler so that it runs on Enter (character 13) alone. The key is taken by reference
    // but left unchanged.
    const auto enter = [](auto handler)
    {
        return [handler](QObject *, QChar &key)
        {
            if (key == QChar(13))
                handler();
        };
    };
    OnKeyPress(edtCnpjCpf, enter([this] { edtCnpjCpfKeyPress(); }));
    OnKeyPress(edtEmail, enter([this] { edtEmailKeyPress(); }));
    OnKeyPress(edtEstado, enter([this] { edtEstadoKeyPress(); }));
    OnExit(edtCep, [this](QObject *s) { RotZer(s); });
    resize(640, 420);
}

TfrmDadosContador::~TfrmDadosContador() = default;

// FormClose runs before the base class handles the event.
void TfrmDadosContador::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmDadosContador::FormShow()
{
    // Stays 0 when there is no row or the read fails; leContador sets it as its last step.
    Public_id = 0;
    leContador();
}

void TfrmDadosContador::FormClose()
{
    // The shared query is let go first, while the connection is still open.
    soltaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

void TfrmDadosContador::mascaracnpjcpf()
{
    // The digits are taken out before the mask changes and put back afterwards. The text of a
    // masked field includes the separators, so leaving the old text in place would mix one
    // format's punctuation with the other's.
    const QString digitos = So_Numeros(edtCnpjCpf->text());
    if (cmbCnpjCpf->currentIndex() == 1)
        edtCnpjCpf->setInputMask(QStringLiteral("000.000.000-00;_"));
    else
        edtCnpjCpf->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    edtCnpjCpf->setText(digitos);
}

void TfrmDadosContador::edtCnpjCpfKeyPress()
{
    const QString digitos = So_Numeros(edtCnpjCpf->text());
    // An empty field may be left with Enter; Validacoes refuses it on saving.
    if (digitos.isEmpty())
        return;
    const bool cpf = cmbCnpjCpf->currentIndex() == 1;
    // The combo decides which check applies, so a valid CPF is refused while CNPJ is selected. A
    // refused number is erased and the focus returns to the field.
    if (cpf ? TFuncGerais::isCPF(digitos) : TFuncGerais::isCNPJ(digitos))
        return;
    Mensagem(cpf ? QStringLiteral("CPF Inválido") : QStringLiteral("CNPJ Inválido"),
             cpf ? QStringLiteral("Validação CPF") : QStringLiteral("Validação Cnpj"));
    edtCnpjCpf->clear();
    edtCnpjCpf->setFocus();
}

void TfrmDadosContador::edtEmailKeyPress()
{
    const QString t = edtEmail->text().trimmed();
    // Needs at least eight characters after trimming, one dot or more and no more than one @. The
    // trimmed copy serves the test only; the field keeps its text as typed.
    if (t.size() <= 7 || t.count(u'.') == 0 || t.count(u'@') > 1)
    {
        Mensagem(QStringLiteral("Informe corretamente o Email"), QStringLiteral("email"));
        edtEmail->clear();
    }
}

void TfrmDadosContador::edtEstadoKeyPress()
{
    // Cleared first, so that a wrong abbreviation does not keep the name of the previous state.
    edtNomeEstado->clear();
    const QString uf = TFuncGerais::RetornaUF(edtEstado->text());
    // A leading bar marks an answer that was found, and its second field is the name to show;
    // anything else is treated as an unknown state.
    if (uf.startsWith(u'|'))
    {
        edtNomeEstado->setText(TFuncGerais::Le_Campo(2, uf));
        return;
    }
    Mensagem(QStringLiteral("Sigla de UF Incorreta"), QStringLiteral("Valida UF"));
    edtEstado->setFocus();
}

void TfrmDadosContador::btnMunicipiosClick()
{
    // The search is given the state, so both letters must be filled in first.
    if (edtEstado->text().size() < 2)
    {
        Mensagem(QStringLiteral("Informe a Sigla do Estado"), QStringLiteral("Pesquisa IBGE"));
        edtEstado->setFocus();
        return;
    }
    edtEstado->setText(edtEstado->text().toUpper());
    const auto mun = consulta::mostra(new TfrmConsMun(edtEstado->text(), this, meios()));
    // Nothing changes when no municipality was chosen or its code does not have seven digits.
    // Otherwise the code is split: 3304557 gives 33 for the state and 04557 for the municipality.
    if (mun && mun->codigo.size() == 7)
    {
        edtCodMun->setText(mun->codigo.mid(2, 5));
        edtCodigoUF->setText(mun->codigo.left(2));
        edtCidade->setText(mun->descricao);
    }
    // Reached whether or not a municipality was picked.
    edtTelefones->setFocus();
}

// Stops at the first problem, tells the user and moves the focus there. The document's check
// digits come first, then the blank fields, then the stricter lengths.
bool TfrmDadosContador::Validacoes()
{
    // Returns false so that a check can report, erase the field and leave the function in one
    // statement.
    const auto recusa = [this](QLineEdit *e, const QString &texto, const QString &titulo = QStringLiteral("Validação"))
    {
        Mensagem(texto, titulo);
        e->clear();
        e->setFocus();
        return false;
    };
    const QString digitos = So_Numeros(edtCnpjCpf->text());
    const bool cpf = cmbCnpjCpf->currentIndex() == 1;
    // A document without digits is passed over here and refused by the later tests.
    if (!digitos.isEmpty())
    {
        if (cpf && !TFuncGerais::isCPF(digitos))
            return recusa(edtCnpjCpf, QStringLiteral("CPF Inválido"), QStringLiteral("Validação CPF"));
        if (!cpf && !TFuncGerais::isCNPJ(digitos))
            return recusa(edtCnpjCpf, QStringLiteral("CNPJ Inválido"), QStringLiteral("Validação Cnpj"));
    }
    // Catches the field only while it has no mask: with one, an empty field still returns its
    // separators. That case falls to the digit count further down.
    if (edtCnpjCpf->text().isEmpty())
        return recusa(edtCnpjCpf, QStringLiteral("Cnpj / Cpf Inválido"));
    if (edtEmail->text().isEmpty())
        return recusa(edtEmail, QStringLiteral("Email Inválido"));
    if (edtRazaoSocial->text().isEmpty())
        return recusa(edtRazaoSocial, QStringLiteral("Nome / Razão Social, informe, por favor."));
    if (edtEndereco->text().isEmpty())
        return recusa(edtEndereco, QStringLiteral("Endereço, informe, por favor."));
    if (edtNumero->text().isEmpty())
        return recusa(edtNumero, QStringLiteral("Número, informe, por favor."));
    if (edtBairro->text().isEmpty())
        return recusa(edtBairro, QStringLiteral("Bairro, informe, por favor."));
    if (edtCep->text().isEmpty())
        return recusa(edtCep, QStringLiteral("CEP, informe, por favor."));
    // What the SPED runs refuse is refused here already, with their own texts.
    if (digitos.size() < 7)
        return recusa(edtCnpjCpf, QStringLiteral("Cpf / Cnpj Contador"));
    if (edtRazaoSocial->text().size() < 4)
        return recusa(edtRazaoSocial, QStringLiteral("Nome Contador Inválido"));
    // Counts digits and not characters, so punctuation does not help a short CEP pass.
    if (So_Numeros(edtCep->text()).size() < 8)
        return recusa(edtCep, QStringLiteral("Código de CEP Contador Inválido"));
    // Two digits of state plus five of municipality make the seven required. Both fields are
    // read-only, so the focus goes to the search button that fills them.
    if ((edtCodigoUF->text() + edtCodMun->text()).size() < 7)
    {
        Mensagem(QStringLiteral("Código do Estado Município do Contador Inválido"), QStringLiteral("Validação"));
        btnMunicipios->setFocus();
        return false;
    }
    return true;
}

void TfrmDadosContador::btnSalvarClick()
{
    if (!Validacoes())
        return;
    // Both branches save through the same gravaContador and differ in the message alone. After a
    // failure the window stays open with the typed values.
    if (bExiste)
    {
        if (gravaContador())
        {
            Mensagem(QStringLiteral("Atualizado com Sucesso"), QStringLiteral("Contador"));
            close();
        }
    }
    else if (gravaContador())
    {
        Mensagem(QStringLiteral("Gravado com Sucesso"), QStringLiteral("Contador"));
        close();
    }
}

// Loads row 1 into the fields. A failed connection or read returns early and leaves the fields and
// bExiste as they were.
void TfrmDadosContador::leContador()
{
    if (!janelas::conecta(this))
        return;
    std::optional<sped::geracao::Contador> c;
    if (!janelas::passoBanco(this, FalhaContador,
                             [&] { c = sped::geracao::CadastrosSpedSql(meios().banco.conexao()).contador(); }))
        return;
    // Recorded before the early return, so that a missing row leads to an insert on saving.
    bExiste = c.has_value();
    // With no row the fields keep their starting values, such as RJ for the state.
    if (!c)
        return;
    // Anything other than "1" selects CNPJ, including an empty type.
    cmbCnpjCpf->setCurrentIndex(c->tipoId == u"1" ? 1 : 0);
    edtCnpjCpf->setText(c->cnpjCpf);
    edtRazaoSocial->setText(c->nome);
    edtEndereco->setText(c->endereco);
    edtNumero->setText(c->numero);
    edtComplemento->setText(c->complemento);
    edtBairro->setText(c->bairro);
    edtCidade->setText(c->cidade);
    edtEstado->setText(c->estado);
    edtCep->setText(c->cep);
    edtCodigoUF->setText(c->codUf);
    edtCodMun->setText(c->codMun);
    edtTelefones->setText(c->fones);
    edtEmail->setText(c->email);
    edtCRC->setText(c->crc);
    Public_id = c->id;
}

// Copies the fields into a Contador and writes it; true only when both the connection and the
// write succeeded.
bool TfrmDadosContador::gravaContador()
{
    if (!janelas::conecta(this))
        return false;
    // tipoId and id stay at their defaults: the type travels separately as the combo's index, and
    // the writer always binds id 1.
    sped::geracao::Contador c;
    // Taken as displayed, so a masked number is stored with its punctuation. The other readers in
    // this window strip it with So_Numeros before checking.
    c.cnpjCpf = edtCnpjCpf->text();
    c.nome = edtRazaoSocial->text();
    c.endereco = edtEndereco->text();
    c.numero = edtNumero->text();
    c.complemento = edtComplemento->text();
    c.bairro = edtBairro->text();
    c.cidade = edtCidade->text();
    c.estado = edtEstado->text();
    c.cep = edtCep->text();
    c.codUf = edtCodigoUF->text();
    c.codMun = edtCodMun->text();
    c.fones = edtTelefones->text();
    c.email = edtEmail->text();
    c.crc = edtCRC->text();
    // passoBanco runs the write and handles its failure as FalhaContador describes; the lambda
    // borrows c, which lives until the call returns.
    return janelas::passoBanco(this, FalhaContador,
                               [&] {
                                   sped::geracao::CadastrosSpedSql(meios().banco.conexao())
                                       .gravaContador(c, cmbCnpjCpf->currentIndex(), bExiste);
                               });
}
