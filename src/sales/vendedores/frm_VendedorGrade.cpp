/*
 * Keeps the register of salesmen, helpers and other staff: a grid of people, a form for the chosen
 * row and two boxes with a salesman's routes and helpers. Public_Chave is the grid row on show;
 * Transfere copies it to the form and filters the links read by leLinks by the form's key. The
 * buttons move the window between states held in pBotao, and btnSalvarClick writes by that state.
 * Links of a new salesman wait in Reg_RotasNova and Reg_AjudNovos until the save, while those of
 * an existing one are written by the link windows at once.
 */
#include "sales/vendedores/frm_VendedorGrade.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "sales/comum/JanelasVendas.h"
#include "sales/vendedores/frm_VendLinksInc.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

using namespace janelas;
using vendedores::Inclusao;

namespace
{
const QString kDicaVendedorGrade = QStringLiteral(
    "Para Excluir ou Alterar um Item, Selecione esse item navegando sobre a Grade e depois Pressione Altera ou Exclui");

QString nomeDoEstado(const QString &uf)
{
    // RetornaUF reports a failure as text starting with Erro or ERR; that becomes an empty name,
    // so the message does not land in the state's field. Otherwise the name is field 2 of the
    // answer.
    const QString r = TFuncGerais::RetornaUF(uf);
    return r.startsWith(u"Erro") || r.startsWith(u"ERR") ? QString() : TFuncGerais::Le_Campo(2, r);
}

QString hoje()
{
    return TFuncGerais::Dat_Car(relogio::hoje());
}

// An entry of the register's link lists cut at its first and second separator: link number, key, description.
QStringList partesDoLink(const QString &entrada)
{
    const int a = entrada.indexOf(vendedores::SeparadorEscolha);
    // For "7; 12; Centro" the separators are at 1 and 5, so the parts are "7", "12" (mid(3, 2))
    // and "Centro" (from 7). Only the first two separators cut, so a description that holds one
    // stays whole.
    const int b = a < 0 ? -1 : entrada.indexOf(vendedores::SeparadorEscolha, a + vendedores::SeparadorEscolha.size());
    if (b < 0)
        return {entrada, QString(), QString()};
    const int n = vendedores::SeparadorEscolha.size();
    return {entrada.left(a), entrada.mid(a + n, b - a - n), entrada.mid(b + n)};
}
} // namespace

TfrmVendedorGrade::TfrmVendedorGrade(QWidget *parent, const janelas::Meios &m) : TCrudPadraoGrid(parent, m), m_faces(m)
{
    // The first function loads the grid rows. The second drops the data object, and the next sql()
    // builds another on the connection of that moment. The link windows hold a reference to this
    // object, so it must not be dropped while one is open.
    janelas::ListaCrud::Forma forma = vendas::lista(
        *this,
        [this]
        {
            // Field 15 of each row read is left out: 0 to 14 keep their places, 16 to 19 become
            // grid columns 15 to 18, and the date in 20 is turned into readable text for column
            // 19. A row must therefore bring at least 21 fields.
            QList<QStringList> grade;
            for (const QStringList &l : sql().lista())
                grade << (l.mid(0, 15) << l[16] << l[17] << l[18] << l[19] << TFuncGerais::DataInvToStr(l[20]));
            return grade;
        },
        [this] { m_dados.reset(); });
    forma.aoMostrar = [this]
    {
        Reg_Rotas.clear();
        Reg_Ajudantes.clear();
        Reg_RotasNova.clear();
        Reg_AjudNovos.clear();
        Public_Chave = 1;
    };
    forma.aposAcesso = [this]
    {
        // Links first: showing a row fills the route and helper boxes from these lists.
        leLinks();
        vendas::primeiraLinha(*this);
    };
    defineLista(std::move(forma));
    setupUi();
    connect(btnBuscCEP, &QToolButton::clicked, this, [this] { btnBuscCEPClick(); });
    connect(btnMunicipios, &QToolButton::clicked, this, [this] { btnMunicipiosClick(); });
    connect(btnRotas, &QToolButton::clicked, this, [this] { btnRotasClick(); });
    connect(btnAjudantes, &QToolButton::clicked, this, [this] { btnAjudantesClick(); });
    FormCreate();
    OnKeyPress(edtCpfCnpj, [this](QObject *, QChar &k) {
        if (k == QChar(13))
            edtCpfCnpjKeyPress();
    });
    OnKeyPress(edtNascimento, [this](QObject *, QChar &k) {
        if (k == QChar(13))
            edtNascimentoKeyPress();
    });
}

TfrmVendedorGrade::~TfrmVendedorGrade() = default;

void TfrmVendedorGrade::setupUi()
{
    setObjectName(QStringLiteral("frmVendedorGrade"));
    setWindowTitle(QStringLiteral(" Manutenção de Vendedores / Ajudantes / Conferente"));
    resize(1000, 690);

    // The position of an item is its stored code: pessoa() saves the index and Transfere selects
    // by it. Reordering the items of this group or of the class group would change the meaning of
    // the records already saved.
    rgTipo = new TRadioGroup(QStringLiteral(" Tipo"), {QStringLiteral("0 CPF"), QStringLiteral("1 CNPJ")}, this);
    edtCpfCnpj = registros::campo(this, 14);
    rgClasse = new TRadioGroup(QStringLiteral(" Classificação"),
                               {QStringLiteral("0 Vendedor"), QStringLiteral("1 Ajudante"),
                                QStringLiteral("2 Conferente/Funcionário")},
                               this);
    edtRazaoSocial = registros::campo(this, "vendedor.nome_razao", 45);
    edtEndereco = registros::campo(this, "vendedor.endereco", 45);
    edtNumero = registros::campo(this, "vendedor.numero", 5, true);
    edtComplemento = registros::campo(this, "vendedor.complemento", 30);
    edtBairro = registros::campo(this, "vendedor.bairro", 35);
    edtCidade = registros::campo(this, "vendedor.cidade", 35);
    edtCep = registros::campo(this, "vendedor.cep", 8, true);
    btnBuscCEP = botao(QStringLiteral("btnBuscCEP"), QStringLiteral("Busca CEP"), {}, this);
    edtEstado = registros::campo(this, "vendedor.uf", 2);
    edtEstado->setText(QStringLiteral("RJ"));
    edtNomeEstado = new QLineEdit(this);
    edtNomeEstado->setReadOnly(true);
    edtNomeEstado->setFocusPolicy(Qt::NoFocus);
    edtCodigoUF = registros::campo(this, "vendedor.cod_uf", 2, true);
    edtCodMun = registros::campo(this, "vendedor.cod_mun", 5, true);
    btnMunicipios = botao(QStringLiteral("btnMunicipios"), QStringLiteral("Consulta Código Municípios"), {}, this);
    edtDDD = registros::campo(this, "vendedor.ddd", 2, true);
    edtCelular = registros::campo(this, "vendedor.celular", 9, true);
    edtDDD->setAccessibleName(QStringLiteral("DDD"));
    edtCelular->setAccessibleName(QStringLiteral("Celular"));
    edtTelefones = registros::campo(this, "vendedor.fones", 25);
    edtNascimento = registros::campo(this, 6, true);
    edtNascimento->setToolTip(QStringLiteral("Digite: DDMMAA sem barras"));
    CbRotas = new QComboBox(this);
    btnRotas = botao(QStringLiteral("btnRotas"), QStringLiteral("+"), {}, this);
    CbAjudantes = new QComboBox(this);
    btnAjudantes = botao(QStringLiteral("btnAjudantes"), QStringLiteral("+"), {}, this);
    // the number and its kind and class are typed on inclusion only; a new salesman starts in RJ
    QList<CampoCrud> tabela{{.widget = edtCpfCnpj, .chave = true},
                            {.widget = rgTipo, .chave = true, .limpa = false},
                            {.widget = rgClasse, .chave = true, .limpa = false}};
    for (QLineEdit *e : {edtRazaoSocial, edtEndereco, edtNumero, edtComplemento, edtBairro, edtCidade})
        tabela.append({.widget = e});
    tabela.append({.widget = edtEstado, .vazio = QStringLiteral("RJ")});
    tabela.append({.widget = edtCep});
    tabela.append({.widget = edtTelefones});
    tabela.append({.widget = edtCodigoUF, .limpa = false});
    for (QLineEdit *e : {edtCodMun, edtDDD, edtCelular, edtNascimento})
        tabela.append({.widget = e});
    defineCampos(tabela);

    auto *g = new QGridLayout;
    int r = 0;
    g->addWidget(rgTipo, r, 0, 2, 2);
    g->addWidget(rotulo(QStringLiteral("Cpf / Cnpj"), this), r, 2);
    g->addWidget(edtCpfCnpj, r, 3);
    g->addWidget(rgClasse, r, 4, 2, 3);
    r += 2;
    g->addWidget(rotulo(QStringLiteral("Nome/Razão"), this), r, 0);
    g->addWidget(edtRazaoSocial, r, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Endereço:"), this), r, 4);
    g->addWidget(edtEndereco, r, 5, 1, 2);
    ++r;
    g->addWidget(rotulo(QStringLiteral("Número:"), this), r, 0);
    g->addWidget(edtNumero, r, 1);
    g->addWidget(rotulo(QStringLiteral("Complemento:"), this), r, 2);
    g->addWidget(edtComplemento, r, 3);
    g->addWidget(rotulo(QStringLiteral("Bairro:"), this), r, 4);
    g->addWidget(edtBairro, r, 5, 1, 2);
    ++r;
    g->addWidget(rotulo(QStringLiteral("Cidade:"), this), r, 0);
    g->addWidget(edtCidade, r, 1);
    g->addWidget(rotulo(QStringLiteral("CEP:"), this), r, 2);
    g->addWidget(edtCep, r, 3);
    g->addWidget(btnBuscCEP, r, 4);
    g->addWidget(rotulo(QStringLiteral("Estado:"), this), r, 5);
    auto *uf = new QHBoxLayout;
    uf->addWidget(edtEstado);
    uf->addWidget(edtNomeEstado, 1);
    edtEstado->setMaximumWidth(50);
    g->addLayout(uf, r, 6);
    ++r;
    g->addWidget(rotulo(QStringLiteral("Cód.UF IBGE:"), this), r, 0);
    g->addWidget(edtCodigoUF, r, 1);
    g->addWidget(rotulo(QStringLiteral("Cód.Município IBGE:"), this), r, 2);
    g->addWidget(edtCodMun, r, 3);
    g->addWidget(btnMunicipios, r, 4, 1, 2);
    ++r;
    g->addWidget(rotulo(QStringLiteral("Celular"), this), r, 0);
    auto *cel = new QHBoxLayout;
    edtDDD->setMaximumWidth(50);
    cel->addWidget(edtDDD);
    cel->addWidget(edtCelular, 1);
    g->addLayout(cel, r, 1);
    g->addWidget(rotulo(QStringLiteral("Telefones:"), this), r, 2);
    g->addWidget(edtTelefones, r, 3);
    g->addWidget(rotulo(QStringLiteral("Nascimento"), this), r, 4);
    g->addWidget(edtNascimento, r, 5);
    ++r;
    g->addWidget(rotulo(QStringLiteral("Rotas"), this), r, 0);
    g->addWidget(CbRotas, r, 1, 1, 2);
    g->addWidget(btnRotas, r, 3, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("Ajudantes"), this), r, 4);
    g->addWidget(CbAjudantes, r, 5);
    g->addWidget(btnAjudantes, r, 6, Qt::AlignLeft);
    ++r;
    g->addWidget(new QLabel(kDicaVendedorGrade, this), r, 0, 1, 7);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    layoutPrincipal()->insertLayout(1, g);

    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(20);
    TFuncGerais::LimpaGrid(*StringGrid, 7);
    // Transfere reads these columns by number and fimGravacao looks for the key in column 0, so a
    // column added, moved or removed here must be followed there and in the row loader of the
    // constructor. Id Rotas has width 0 and stays out of sight.
    montaTitulos(StringGrid, {{" Cnpj", 95},      {" Nome/Razão", 200}, {" Endereço", 200}, {"Número", 60},
                              {" Complemento", 80}, {" Bairro", 80},    {" Cidade", 80},    {" UF", 80},
                              {" Cep", 80},        {" Cod.Uf", 80},     {" Cod.Mun", 80},   {" Class", 80},
                              {" Id Rotas", 0},    {" Comissão%", 80},  {" Data Cad", 80},  {" DDD", 80},
                              {" Celular", 80},    {" Fones", 80},      {" Tipo Id", 80},   {"Nascimento", 80}});
    TFuncGerais::DesenhaGrid(*StringGrid);
}

vendedores::VendedoresSql &TfrmVendedorGrade::sql()
{
    if (!m_dados)
        m_dados = std::make_unique<vendedores::VendedoresSql>(meios().banco.conexao());
    return *m_dados;
}

bool TfrmVendedorGrade::leLinks()
{
    // Without a connection both lists keep what they had. The boxes are not refreshed here, so a
    // caller that needs them current must call Transfere, or MudaCbRotas and MudaCbAjudantes,
    // afterwards.
    if (!vendas::conecta(this))
        return false;
    return janelas::passoBanco(this, vendas::leituraFalhou(QStringLiteral("Ver")),
                               [&]
                               {
                                   Reg_Rotas = sql().linksRotas();
                                   Reg_Ajudantes = sql().linksAjudantes();
                               });
}

QString TfrmVendedorGrade::chave() const
{
    // The bare key, without mask: the form in which links, grid rows and database calls are
    // matched. Code that compares a key should use this and not the field's text.
    return TFuncGerais::LimpaCnpjCpf(edtCpfCnpj->text()).trimmed();
}

void TfrmVendedorGrade::Transfere()
{
    // Row 0 holds the titles, and Public_Chave may point past the end once rows were deleted or
    // the list was reloaded; in both cases the form keeps its content.
    const int row = Public_Chave;
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    const QList<QLineEdit *> campos = {edtCpfCnpj, edtRazaoSocial, edtEndereco, edtNumero,   edtComplemento, edtBairro,
                                       edtCidade,  edtEstado,      edtCep,      edtCodigoUF, edtCodMun};
    for (int c = 0; c < campos.size(); ++c)
        campos[c]->setText(StringGrid->Cells(c, row));
    edtDDD->setText(StringGrid->Cells(15, row));
    edtCelular->setText(StringGrid->Cells(16, row));
    edtTelefones->setText(StringGrid->Cells(17, row));
    rgClasse->setItemIndex(TFuncGerais::So_NumerosT(StringGrid->Cells(11, row)).toInt());
    rgTipo->setItemIndex(TFuncGerais::So_NumerosT(StringGrid->Cells(18, row)).toInt());
    edtNascimento->setText(StringGrid->Cells(19, row));
    edtNomeEstado->setText(nomeDoEstado(edtEstado->text()));
    // Last, because both filter by chave(), which reads the key field filled above.
    MudaCbRotas();
    MudaCbAjudantes();
}

void TfrmVendedorGrade::Limpa()
{
    TCrudPadraoGrid::Limpa();
    edtNomeEstado->setText(nomeDoEstado(edtEstado->text())); // not the name of the row shown before
    // The radio groups are marked limpa = false in the field table, so they are put back to the
    // first item here.
    rgTipo->setItemIndex(0);
    rgClasse->setItemIndex(0);
}

void TfrmVendedorGrade::Habilita()
{
    TCrudPadraoGrid::Habilita();
    StringGrid->setEnabled(false);
    if (pBotao == janelas::Estado::Inclui)
        edtCpfCnpj->setFocus();
    else
        edtRazaoSocial->setFocus();
}

void TfrmVendedorGrade::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmVendedorGrade::btnNovoClick()
{
    // The state comes first because Habilita picks the focus by it. The pending lists are emptied
    // so that links gathered for an inclusion given up earlier do not go to this person.
    MudaEstado(janelas::Estado::Inclui);
    Limpa();
    CbRotas->clear();
    CbAjudantes->clear();
    Reg_RotasNova.clear();
    Reg_AjudNovos.clear();
    Habilita();
}

void TfrmVendedorGrade::btnEditarClick()
{
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    if (chave().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Item na Grade"));
        Repouso();
        return;
    }
    // pessoa() takes the key from this field and the link windows use it too, so it must not
    // change during an alteration.
    edtCpfCnpj->setEnabled(false);
    StringGrid->setEnabled(false);
}

// Normalises the typed key, validates it and looks it up, and answers true only when it is valid
// and not yet registered; btnSalvarClick relies on that answer. A key that is invalid or taken is
// cleared. After a failed connection or read the text stays, so the user can try again.
bool TfrmVendedorGrade::edtCpfCnpjKeyPress()
{
    const bool cnpj = rgTipo->ItemIndex() == 1;
    // A CPF is cut to its digits and padded on the left to 11: "1234567890" becomes "01234567890".
    // A CNPJ only loses its punctuation, as the newer ones may contain letters.
    QString valor = cnpj ? TFuncGerais::LimpaCnpjCpf(edtCpfCnpj->text()).trimmed()
                         : TFuncGerais::completaZerosEsquerda(TFuncGerais::So_NumerosT(edtCpfCnpj->text()), 11);
    if (valor.isEmpty())
        return false;
    const bool valido = cnpj ? TFuncGerais::CnpjNovoRegex(valor) && TFuncGerais::ValidarCnpjNovo(valor)
                             : TFuncGerais::isCPF(valor);
    if (!valido)
    {
        if (cnpj)
            Mensagem(QStringLiteral("CNPJ Inválido"), QStringLiteral("Validação CNPJ"));
        else
            Mensagem(QStringLiteral("CPF Inválido"), QStringLiteral("Validação CPF"));
        edtCpfCnpj->clear();
        edtCpfCnpj->setFocus();
        return false;
    }
    edtCpfCnpj->setText(cnpj ? TFuncGerais::mascaraCNPJ(valor) : TFuncGerais::mascaraCPF(valor));
    if (!vendas::conecta(this))
        return false;
    bool existe = false;
    if (!janelas::passoBanco(this, janelas::semLeitura(), [&] { existe = sql().chaveExiste(valor); }))
        return false;
    if (existe)
    {
        Mensagem(QStringLiteral("Cnpj / Cpf já Cadastrado"));
        edtCpfCnpj->clear();
        return false;
    }
    return true;
}

void TfrmVendedorGrade::edtNascimentoKeyPress()
{
    const QString data = TFuncGerais::Valida_FormataData(edtNascimento->text());
    edtNascimento->setText(data);
    if (data.isEmpty())
        Mensagem(QStringLiteral("Data Inválida. Digite: ddmmaa"));
}

bool TfrmVendedorGrade::validacoes()
{
    QString falha;
    // An empty date passes, 1 to 5 characters are refused, and 6 are taken as ddmmaa and
    // formatted. Longer text is left alone.
    const int n = int(edtNascimento->text().size());
    if (n >= 1 && n <= 5)
        falha = QStringLiteral("Informe Corretamente a Data de Nacimento");
    else if (n == 6)
        edtNascimento->setText(TFuncGerais::Valida_FormataData(edtNascimento->text()));
    // Checked last and overwriting: when both the date and the name fail, the name's message is
    // the one shown.
    if (edtRazaoSocial->text().size() < 5)
        falha = QStringLiteral("Informe o Nome/Razão Social");
    if (falha.isEmpty())
        return true;
    Mensagem(falha, QStringLiteral("Validações Usuário"));
    return false;
}

bool TfrmVendedorGrade::ehVendedor() const
{
    return rgClasse->ItemIndex() == 0;
}

vendedores::Pessoa TfrmVendedorGrade::pessoa() const
{
    vendedores::Pessoa p;
    p.cnpjCpf = chave();
    p.nome = edtRazaoSocial->text();
    p.endereco = edtEndereco->text();
    p.numero = edtNumero->text();
    p.complemento = edtComplemento->text();
    p.bairro = edtBairro->text();
    p.cidade = edtCidade->text();
    p.uf = edtEstado->text();
    p.cep = edtCep->text();
    p.codUf = edtCodigoUF->text();
    p.codMun = edtCodMun->text();
    p.classificacao = qMax(0, rgClasse->ItemIndex());
    p.tipoId = qMax(0, rgTipo->ItemIndex());
    p.ddd = edtDDD->text();
    p.celular = edtCelular->text();
    p.fones = edtTelefones->text();
    // The same limit as in validacoes: more than 5 characters is a date to convert, fewer means no
    // date and is passed as an empty text.
    p.nascimento = edtNascimento->text().size() > 5 ? TFuncGerais::StrToDataInv(edtNascimento->text()) : QString();
    return p;
}

void TfrmVendedorGrade::btnSalvarClick()
{
    const janelas::Estado estado = pBotao;
    if (estado != janelas::Estado::Inclui && estado != janelas::Estado::Altera)
        return;
    // Only reminders: a salesman may be saved without routes or helpers, and the code goes on
    // after the messages.
    if (ehVendedor())
    {
        if (CbRotas->count() == 0)
            Mensagem(QStringLiteral(
                "Você não Informou Nenhuma Rota, Clique no Botão + ao Lado de Rotas p/Informar"));
        if (CbAjudantes->count() == 0)
            Mensagem(QStringLiteral(
                "Você não Informou Nenhum Ajudante, Clique no Botão + ao Lado de Ajudantes p/Informar"));
    }
    if (!validacoes())
    {
        if (estado == janelas::Estado::Altera)
            Repouso();
        return;
    }
    // the key is checked again here: it may have been typed without Enter
    if (estado == janelas::Estado::Inclui && !edtCpfCnpjKeyPress())
    {
        if (chave().isEmpty() && edtCpfCnpj->text().isEmpty())
            edtCpfCnpj->setFocus();
        return;
    }
    if (!vendas::conecta(this))
        return;
    // Taken only after the key check, which in an inclusion pads and masks the key field; earlier,
    // chave() could still give the unpadded number.
    const vendedores::Pessoa p = pessoa();
    QList<int> rotas;
    QStringList ajudantes;
    // Pending links go along only for a new salesman. In an alteration the link windows wrote them
    // already, and if the class was changed after links were gathered they are left out.
    if (estado == janelas::Estado::Inclui && ehVendedor())
    {
        for (const auto &r : Reg_RotasNova)
            rotas << r.idRota;
        for (const auto &a : Reg_AjudNovos)
            ajudantes << a.cnpjAjudante;
    }
    // altera does not touch this, so an alteration that did not fail runs into the Gravado case
    // below.
    Inclusao inclusao = Inclusao::Gravado;
    QString dono;
    // inclui reports its step here, and falha reads it by reference when a failure comes. An
    // alteration leaves it at Pessoa and so gets the general connection message.
    vendedores::PassoInclusao passo = vendedores::PassoInclusao::Pessoa;
    // a failure keeps what was typed, in its state; refused links name their table and the database's words
    const auto falha = [this, &passo](const db::DbError &e)
    {
        if (passo == vendedores::PassoInclusao::Pessoa)
            return vendas::semConexao();
        janelas::Falha f = vendas::soMensagem(passo == vendedores::PassoInclusao::Rotas
                                                  ? QStringLiteral("Erro Atualização.Tabela Vendedores_Rotas")
                                                  : QStringLiteral("Erro Atualização.Tabela Vendedores_Ajudantes"));
        // The error text is copied into the closure, since e is only a reference and may be gone
        // when the closure runs.
        f.depois = [this, erro = janelas::textoErro(e)] { Mensagem(QStringLiteral("Em Inglês: ") + erro); };
        return f;
    };
    const bool gravou = janelas::passoBancoPorErro(this, falha,
                                                   [&]
                                                   {
                                                       if (estado == janelas::Estado::Inclui)
                                                           inclusao =
                                                               sql().inclui(p, hoje(), rotas, ajudantes, dono, &passo);
                                                       else
                                                           sql().altera(p, hoje());
                                                   });
    if (!gravou)
        return;
    // A key or link taken by someone else is an answer, not an error. Each refusal returns without
    // fimGravacao, so the form stays in inclusion with its content.
    switch (inclusao)
    {
    case Inclusao::ChaveTomada:
        Mensagem(QStringLiteral("Cnpj / Cpf já Cadastrado"));
        return;
    case Inclusao::RotaTomada:
        Mensagem(QStringLiteral("Rota Cadastrada em ") + dono);
        return;
    case Inclusao::AjudanteTomado:
        Mensagem(QStringLiteral("Ajudante Cadastrado em ") + dono);
        return;
    case Inclusao::Gravado:
        break;
    }
    Mensagem(QStringLiteral("Gravação bem Sucedida"));
    fimGravacao(p.cnpjCpf);
}

void TfrmVendedorGrade::fimGravacao(const QString &chaveGravada)
{
    // The links must be fresh before Transfere fills the boxes, and the list before the search,
    // because a changed name may move the person to another row. If the key is not found,
    // Public_Chave keeps its old value and Transfere checks its range.
    leLinks();
    lista().recarrega();
    Repouso();
    // the saved person is shown, wherever the name put him
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(0, r) == chaveGravada)
        {
            Public_Chave = r;
            break;
        }
    StringGrid->setRow(Public_Chave);
    Transfere();
}

void TfrmVendedorGrade::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    const QString k = chave();
    // A key of digits only is compared as a number, and 14 digits fit in 64 bits. The digits test
    // comes first because toLongLong gives 0 for a key with letters, which would then be taken for
    // no selection.
    if (k.isEmpty() || (k == TFuncGerais::So_NumerosT(k) && k.toLongLong() == 0))
    {
        Mensagem(QStringLiteral("Selecione um Item na Grade"));
        Repouso();
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Excuir esse Item ?")))
    {
        Repouso();
        return;
    }
    if (!vendas::conecta(this))
    {
        Repouso();
        return;
    }
    // Adds the return to rest to a failure, so that both database steps below leave the deletion
    // state when they fail.
    const auto eRepousa = [this](janelas::Falha f)
    {
        f.depois = [this] { Repouso(); };
        return f;
    };
    bool temPedido = false;
    // an order check that cannot read refuses
    if (!janelas::passoBanco(this, eRepousa(janelas::semLeitura()),
                             [&] { temPedido = sql().temPedido(k, rgClasse->ItemIndex()); }))
        return;
    if (temPedido)
    {
        Mensagem(QStringLiteral("Existe pedido Relacionado ao Colaborador. Exclusão não permitida"));
        Repouso();
        return;
    }
    if (!janelas::passoBanco(this, eRepousa(vendas::semConexao()), [&] { sql().exclui(k); }))
        return;
    Mensagem(QStringLiteral("Vendedor foi Excluído"));
    // The row is taken out directly, without reloading the list, so Public_Chave must still be the
    // row of the deleted person; the grid was disabled at the start for the whole deletion.
    GridDeleteRow(Public_Chave, StringGrid);
    Limpa();
    leLinks();
    Repouso();
    MudaCbRotas();
    MudaCbAjudantes();
}

void TfrmVendedorGrade::btnDesfazClick()
{
    // Links changed in the link windows during an alteration are already in the database and are
    // not undone. Reading them again before Transfere makes the boxes show what is stored.
    leLinks();
    Repouso();
    Transfere();
}

void TfrmVendedorGrade::btnBuscCEPClick()
{
    const auto e = consulta::abre<TfrmBuscaCEP>(this, m_faces,
                                                [this](TfrmBuscaCEP &busca) { busca.pedeDoCadastro(edtCep->text()); });
    if (!e)
        return;
    // The question is asked only when an address was found and the form is open for typing; at
    // rest the search is just a lookup.
    if (!e->cidade.trimmed().isEmpty() && (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera) &&
        Confirma(QStringLiteral("Importa Dados CEP ?")))
    {
        edtCep->setText(e->cep);
        e->preenche(edtEndereco, edtBairro, edtCidade, edtEstado, edtCodMun, edtCodigoUF);
        edtNumero->setFocus();
    }
    edtNomeEstado->setText(nomeDoEstado(edtEstado->text()));
}

void TfrmVendedorGrade::btnMunicipiosClick()
{
    if (edtEstado->text().size() < 2)
    {
        Mensagem(QStringLiteral("Informe a Sigla do Estado"), QStringLiteral("Pesquisa IBGE"));
        edtEstado->setFocus();
        return;
    }
    edtEstado->setText(edtEstado->text().toUpper());
    const auto mun =
        consulta::abre<TfrmConsMun>(this, m_faces, [this](TfrmConsMun &j) { j.edtUF->setText(edtEstado->text()); });
    if (!mun)
        return;
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
    {
        // The IBGE code has seven digits, two for the state and five for the municipality: 3304557
        // gives "33" and "04557".
        edtCodMun->setText(mun->codigo.mid(2, 5));
        edtCodigoUF->setText(mun->codigo.left(2));
        edtCidade->setText(mun->descricao);
    }
    edtTelefones->setFocus();
}

void TfrmVendedorGrade::MudaCbRotas()
{
    const QString k = chave();
    CbRotas->clear();
    if (k.isEmpty())
        return;
    // Reg_Rotas holds the links of all salesmen, so the key filters them. An entry reads link
    // number, route, description, as in "7; 12; Centro"; partesDoLink takes it apart again, so the
    // two must change together.
    for (const auto &r : std::as_const(Reg_Rotas))
        if (r.cnpjVendedor == k)
            CbRotas->addItem(QString::number(r.idVendRotas) + vendedores::SeparadorEscolha + QString::number(r.idRota) +
                             vendedores::SeparadorEscolha + r.descricao);
    if (CbRotas->count() > 0)
        CbRotas->setCurrentIndex(0);
}

void TfrmVendedorGrade::MudaCbAjudantes()
{
    const QString k = chave();
    CbAjudantes->clear();
    if (k.isEmpty())
        return;
    for (const auto &a : std::as_const(Reg_Ajudantes))
        if (a.cnpjVendedor == k)
            CbAjudantes->addItem(QString::number(a.idVendAjud) + vendedores::SeparadorEscolha + a.cnpjAjudante +
                                 vendedores::SeparadorEscolha + a.nome);
    if (CbAjudantes->count() > 0)
        CbAjudantes->setCurrentIndex(0);
}

// Decides whether a link window may open. The class is checked first, then the key, then the
// state, and the connection is tried last, only when all else allows it. At rest a chosen salesman
// gives false without a message.
bool TfrmVendedorGrade::podeVincular(const QString &recusa)
{
    if (!ehVendedor())
    {
        Mensagem(recusa);
        return false;
    }
    if (edtCpfCnpj->text().size() < 8)
    {
        if (pBotao == janelas::Estado::Inclui)
        {
            Mensagem(QStringLiteral("Por Favor, informe o Cpf/Cnpj e Nome do Vendedor"));
            edtCpfCnpj->setFocus();
        }
        else
            Mensagem(QStringLiteral("Selecione um Vendedor na Grade"));
        return false;
    }
    return (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera) && vendas::conecta(this);
}

void TfrmVendedorGrade::btnRotasClick()
{
    if (!podeVincular(QStringLiteral("Rotas só podem ser Vinculadas a Vendedores")))
        return;
    QStringList escolhas;
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&]
                             {
                                 for (const auto &r : sql().rotas())
                                     escolhas << QString::number(r.idRota) + vendedores::SeparadorEscolha + r.descricao;
                             }))
        return;
    // The window is a child of this form and runs its own event loop. If it is destroyed
    // meanwhile, the QPointer turns null and the code below returns before touching it.
    QPointer<TfrmVendRotasInc> d = new TfrmVendRotasInc(sql(), pBotao, this, meios());
    d->poeEscolhas(escolhas);
    // The link window reads the salesman's key from this field for its database calls, so it must
    // be set before the window runs.
    d->edtCpfCnpj->setText(edtCpfCnpj->text());
    d->edtRazaoSocial->setText(edtRazaoSocial->text());
    // an alteration shows the list as the register has it: links written by an earlier opening included
    if (pBotao == janelas::Estado::Altera)
    {
        Reg_RotasNova.clear();
        for (int i = 0; i < CbRotas->count(); ++i)
        {
            const QStringList p = partesDoLink(CbRotas->itemText(i));
            Reg_RotasNova << vendedores::RegRota{TFuncGerais::So_NumerosT(p[0]).toInt(), chave(),
                                                 TFuncGerais::So_NumerosT(p[1]).toInt(), p[2]};
        }
    }
    QList<QStringList> linhas;
    for (const auto &r : std::as_const(Reg_RotasNova))
        linhas << QStringList{QString::number(r.idRota), r.descricao, QString::number(r.idVendRotas)};
    d->poeLinhas(linhas);
    ui::execModal(d);
    if (!d)
        return;
    // How the window was closed makes no difference: its rows replace both the pending list and
    // the content of the box.
    Reg_RotasNova.clear();
    CbRotas->clear();
    for (const QStringList &l : d->linhas())
    {
        // A route added in the window has an empty third column, so its link number becomes 0 and
        // its entry reads "0; 12; Centro". Deleting does not need the number, as excluiRota goes
        // by salesman and route.
        const vendedores::RegRota r{TFuncGerais::So_NumerosT(l.value(2)).toInt(), chave(), l[0].toInt(), l.value(1)};
        Reg_RotasNova << r;
        CbRotas->addItem(QString::number(r.idVendRotas) + vendedores::SeparadorEscolha + QString::number(r.idRota) +
                         vendedores::SeparadorEscolha + r.descricao);
    }
    if (CbRotas->count() > 0)
        CbRotas->setCurrentIndex(0);
    delete d.data();
}

void TfrmVendedorGrade::btnAjudantesClick()
{
    if (!podeVincular(QStringLiteral("Ajudantes só podem ser Vinculados a Vendedores")))
        return;
    QStringList escolhas;
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&]
                             {
                                 for (const auto &a : sql().ajudantes())
                                     escolhas << a.cnpjAjudante + vendedores::SeparadorEscolha + a.nome;
                             }))
        return;
    QPointer<TfrmVendAjudInc> d = new TfrmVendAjudInc(sql(), pBotao, this, meios());
    d->poeEscolhas(escolhas);
    d->edtCpfCnpj->setText(edtCpfCnpj->text());
    d->edtRazaoSocial->setText(edtRazaoSocial->text());
    if (pBotao == janelas::Estado::Altera)
    {
        Reg_AjudNovos.clear();
        for (int i = 0; i < CbAjudantes->count(); ++i)
        {
            const QStringList p = partesDoLink(CbAjudantes->itemText(i));
            Reg_AjudNovos << vendedores::RegAjudante{TFuncGerais::So_NumerosT(p[0]).toInt(), chave(), p[1], p[2]};
        }
    }
    QList<QStringList> linhas;
    // The helper grid has two columns, so the link number is not sent and cannot come back.
    for (const auto &a : std::as_const(Reg_AjudNovos))
        linhas << QStringList{a.cnpjAjudante, a.nome};
    d->poeLinhas(linhas);
    ui::execModal(d);
    if (!d)
        return;
    Reg_AjudNovos.clear();
    CbAjudantes->clear();
    for (const QStringList &l : d->linhas())
    {
        // The link number is 0 even for links already stored. excluiAjudante goes by the two keys,
        // so the real numbers can wait until leLinks and Transfere fill the box again.
        const vendedores::RegAjudante a{0, chave(), l[0], l.value(1)};
        Reg_AjudNovos << a;
        CbAjudantes->addItem(QStringLiteral("0") + vendedores::SeparadorEscolha + a.cnpjAjudante +
                             vendedores::SeparadorEscolha + a.nome);
    }
    if (CbAjudantes->count() > 0)
        CbAjudantes->setCurrentIndex(0);
    delete d.data();
}
