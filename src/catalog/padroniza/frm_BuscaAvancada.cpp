#include "catalog/padroniza/frm_BuscaAvancada.h"

#include "catalog/padroniza/dados/BuscaAvancadaSql.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/SqlParams.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_FornecCli.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using busca::Classe;
using busca::Passo;

namespace
{
constexpr int MaximoProdutos = 200;

// The operator list, in its fixed order: the item and the SQL it stands for ("=" depends on the column).
const QStringList Operadores{QStringLiteral("= - Igual a"),         QStringLiteral("> - Maior Que"),
                             QStringLiteral("< - Menor Que"),       QStringLiteral("<= - Menor ou Igual a"),
                             QStringLiteral(">= - Maior ou Igual a"), QStringLiteral("<> - Diferente"),
                             QStringLiteral("AND - E"),             QStringLiteral("OR - Ou")};

QStringList titulos(const QString &tabela)
{
    if (tabela == u"FornecClientes")
        return {"CNPJ", "Inscrição", "Razão social", "Nome fantasia", "Contato", "Tipo ICMS", "E-mail", "Endereço",
                "Número", "Complemento", "Bairro", "Cidade", "Estado", "CEP", "Código UF", "Código do municípo",
                "Telefone", "Observações", "Prazo 1", "Prazo 2", "Prazo 3", "Prazo 4", "Prazo 5",
                "Conta crédito efetivo", "Conta débito efetivo", "Conta crédito aqui", "Conta débito aqui",
                "Código despesa", "Tipo id", "Data cadastramento", "Data alteração"};
    if (tabela == u"Produtos")
        return {"Código", "Descrição", "Id nome produto", "Id marca", "Id unidade", "Quantidade", "Família",
                "Grupo família", "Imp.gôndola", "Controla estoque", "Sazonal", "Sazonal início", "Sazonal fim",
                "Categoria", "CNPJ fabricante", "Ini fidel.", "Fim fidel.", "Venda fidel.", "Venda padrão",
                "Tipo produto", "Espécie produto", "Confirma preço", "Desmembra kit", "Validade dias",
                "Medic.controlado", "Registro MS", "Solicita vendedor", "Tipo comissão", "Comissão", "Multiplicação",
                "Permite desconto", "Mínimo", "Tempo reposição", "Mensagem", "Fab.mercadoria", "Classificação", "NCM",
                "CEST", "Origem", "Perfil fiscal", "Benef.fiscal", "CFOP", "ICMS fora", "Mod.Base Calc.",
                "Mod.Base Calc.ST", "ICMS", "Red.ICMS", "ICMS ST", "Red.ST", "MVA", "MVA fora", "IPI", "FECP",
                "Exporta com.", "Tipo exportação", "Tipo carga", "Ini.promo.ecom.", "Fim promo.ecom.",
                "Venda promo.ecom.", "Nível", "Gôndola", "CST PIS COFINS", "CST IPI"};
    if (tabela == u"Usuarios")
        return {"Id", "Nome do usuário", "Login", "Senha", "Usuário que cadastrou", "Data do cadastro",
                "Usuário que fez a última alteração", "Data da última alteração", "Tipo do usuário"};
    if (tabela == u"PerfilPreDef")
        return {"          Id", "Tipo do perfil", "Nome do perfil"};
    if (tabela == u"PerfilUsuario")
        return {"          Id", "Código do usuário", "Código do componente"};
    if (tabela == u"Categorias")
        return {"          Id", "                        Descrição"};
    return {};
}

QString dica(Classe c)
{
    switch (c)
    {
    case Classe::Texto:
        return QStringLiteral("Qualquer caracter");
    case Classe::Data:
        return QStringLiteral("Data no formato dd/mm/AAAA");
    case Classe::Numero:
        return QStringLiteral("Somente números");
    case Classe::Outra:
        break;
    }
    return {};
}

QPlainTextEdit *memo(QWidget *parent)
{
    auto *m = new QPlainTextEdit(parent);
    m->setReadOnly(true);
    return m;
}
} // namespace

TfrmBuscaAvancada::TfrmBuscaAvancada(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmBuscaAvancada"));
    setupUi();
    FormCreate();
    connect(cmbCampo, &QComboBox::activated, this, &TfrmBuscaAvancada::cmbCampoSelect);
    connect(cmbOperador, &QComboBox::activated, this, &TfrmBuscaAvancada::cmbOperadorSelect);
    connect(btnParentesesA, &QPushButton::clicked, this, &TfrmBuscaAvancada::btnParentesesAClick);
    connect(btnParentesesF, &QPushButton::clicked, this, &TfrmBuscaAvancada::btnParentesesFClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmBuscaAvancada::Button1Click);
    connect(btnLimpar, &QPushButton::clicked, this, &TfrmBuscaAvancada::btnLimparClick);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmBuscaAvancada::btnConsultaClick);
    connect(stgBusca, &QAbstractItemView::clicked, this, &TfrmBuscaAvancada::stgBuscaClick);
    connect(stgBusca, &QAbstractItemView::doubleClicked, this, &TfrmBuscaAvancada::stgBuscaDblClick);
    connect(edtArgumento, &QLineEdit::returnPressed, this, &TfrmBuscaAvancada::confirmaValor);
}

TfrmBuscaAvancada::~TfrmBuscaAvancada() = default;

void TfrmBuscaAvancada::setupUi()
{
    setWindowTitle(QStringLiteral("Busca avançada de registros"));
    resize(1100, 680);
    auto *principal = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    cmbCampo = new QComboBox(this);
    cmbCampo->setToolTip(QStringLiteral("Informe o Campo da Tabela a ser Pesquisada"));
    cmbCampo->setMinimumWidth(280);
    cmbOperador = new QComboBox(this);
    cmbOperador->setToolTip(QStringLiteral("Informe o Operador Lógico"));
    cmbOperador->addItems(Operadores);
    edtArgumento = new QLineEdit(this);
    edtTipo = new QLineEdit(this);
    edtTipo->setReadOnly(true);
    btnParentesesA = new QPushButton(QStringLiteral("("), this);
    btnParentesesF = new QPushButton(QStringLiteral(")"), this);
    grade->addWidget(new QLabel(QStringLiteral("Defina o Campo da Tabela"), this), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Escolha o Operador"), this), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Informe o argumento conforme o tipo"), this), 0, 2);
    grade->addWidget(cmbCampo, 1, 0);
    grade->addWidget(cmbOperador, 1, 1);
    grade->addWidget(edtArgumento, 1, 2);
    grade->addWidget(edtTipo, 1, 3);
    grade->addWidget(btnParentesesA, 1, 4);
    grade->addWidget(btnParentesesF, 1, 5);
    grade->setColumnStretch(2, 1);
    principal->addLayout(grade);

    auto *memos = new QGridLayout;
    mmo2 = memo(this);
    mmo1 = memo(this);
    memos->addWidget(new QLabel(QStringLiteral("Comando SQL da Seleção"), this), 0, 0);
    memos->addWidget(new QLabel(QStringLiteral("Seleção da Pesquisa"), this), 0, 1);
    memos->addWidget(mmo2, 1, 0);
    memos->addWidget(mmo1, 1, 1);
    principal->addLayout(memos);

    auto *botoes = new QHBoxLayout;
    btnLimpar = new QPushButton(QStringLiteral("Limpar Consulta"), this);
    btnConsulta = new QPushButton(QStringLiteral("Consultar no Banco"), this);
    Button1 = new QPushButton(QStringLiteral("Corrige"), this);
    edtItens = new QLineEdit(QStringLiteral("0"), this);
    edtItens->setReadOnly(true);
    edtItens->setMaximumWidth(80);
    edtRetornaId = new QLineEdit(QStringLiteral("0"), this);
    edtRetornaId->setReadOnly(true);
    edtRetornaId->setVisible(false);
    botoes->addWidget(Button1);
    botoes->addWidget(btnLimpar);
    botoes->addWidget(btnConsulta);
    botoes->addStretch();
    botoes->addWidget(new QLabel(QStringLiteral("Itens Retornados"), this));
    botoes->addWidget(edtItens);
    principal->addLayout(botoes);

    stgBusca = new ::StringGrid(this);
    stgBusca->setObjectName(QStringLiteral("stgBusca"));
    TFuncGerais::DesenhaGrid(*stgBusca);
    principal->addWidget(stgBusca, 1);
}

QString TfrmBuscaAvancada::baseSql() const
{
    return busca::dados::selecao(m_colunas, m_tabela);
}

void TfrmBuscaAvancada::mostra()
{
    mmo2->setPlainText(m_colunas.isEmpty() ? busca::dados::InicioSelecao : m_condicoes.sqlLegivel(baseSql()));
    mmo1->setPlainText(
        m_condicoes.descricao(QStringLiteral("Selecione TODOS os registros da tabela ") + m_tabela + u' '));
}

void TfrmBuscaAvancada::FormShow()
{
    edtRetornaId->setText(QStringLiteral("0"));
    m_condicoes.limpa();
    m_colunas.clear();
    m_tipos.clear();
    cmbCampo->clear();
    ultimoOperador.clear();
    if (janelas::conecta(this))
    {
        QList<busca::dados::Coluna> lidas;
        // only told: the connection is let go below in any case
        const bool leu = janelas::passoBanco(this,
                                             {.local = {},
                                              .texto = QStringLiteral("Não foi possível Consultar %1"),
                                              .titulo = QStringLiteral("Erro de Consulta ao Banco"),
                                              .registra = false,
                                              .desconecta = false},
                                             [&] { lidas = busca::dados::colunas(meios().banco.conexao(), m_tabela); });
        for (const busca::dados::Coluna &c : std::as_const(lidas))
        {
            m_colunas << c.nome;
            m_tipos << c.tipo;
            cmbCampo->addItem(c.nome + QStringLiteral(" - ") + c.tipo);
        }
        if (leu && m_colunas.isEmpty())
            Mensagem(QStringLiteral("Não foram encontradas colunas válidas para esta tabela."),
                     QStringLiteral("Acesso ao Banco"));
    }
    cmbCampo->setCurrentIndex(-1);
    edtArgumento->clear();
    edtArgumento->setEnabled(false);
    cmbOperador->setCurrentIndex(-1);
    cmbOperador->setEnabled(false);
    inicializaGrid();
    mostra();
    meios().banco.Desconecta();
}

void TfrmBuscaAvancada::inicializaGrid()
{
    stgBusca->setRowCount(1);
    stgBusca->setColCount(qMax(1, int(m_colunas.size())));
    const QStringList t = titulos(m_tabela);
    for (int c = 0; c < stgBusca->ColCount(); ++c)
    {
        stgBusca->setCells(c, 0, t.value(c));
        stgBusca->setColWidth(c, c < t.size() ? qMax(80, int(t[c].trimmed().size()) * 9) : 80);
    }
    stgBusca->setRowCount(6);
}

void TfrmBuscaAvancada::cmbCampoSelect(int index)
{
    if (index < 0 || index >= m_colunas.size())
        return;
    if (!m_condicoes.aceitaColuna())
    {
        // a finished condition goes on only with "AND", "OR" or a parenthesis
        Mensagem(QStringLiteral("Escolha um operador ou abra um parentesis."));
        cmbCampo->setCurrentIndex(-1);
        cmbOperador->setEnabled(true);
        cmbOperador->setFocus();
        return;
    }
    tipoDoCampo = m_tipos[index];
    const Classe classe = busca::classeDoTipo(tipoDoCampo);
    edtArgumento->clear();
    const QString d = dica(classe);
    if (!d.isEmpty())
        edtTipo->setText(d);
    m_condicoes.acrescenta({Passo::Coluna, m_colunas[index], classe});
    mostra();
    cmbOperador->setEnabled(true);
    cmbOperador->setFocus();
}

void TfrmBuscaAvancada::cmbOperadorSelect(int index)
{
    if (index < 0 || index >= Operadores.size())
        return;
    edtArgumento->clear();
    const QString simbolo = Operadores[index].section(QStringLiteral(" - "), 0, 0);
    const bool logico = simbolo == u"AND" || simbolo == u"OR";
    QString nome;
    Classe classe = Classe::Outra;
    m_condicoes.colunaAtual(nome, classe);
    QString sql = simbolo;
    if (simbolo == u"=")
        sql = classe == Classe::Texto ? QStringLiteral("LIKE") : QStringLiteral("=");
    const bool aceito = logico ? m_condicoes.aceitaLogico()
                               : m_condicoes.aceitaComparacao() && classe != Classe::Outra;
    if (!aceito)
    {
        cmbOperador->setCurrentIndex(-1);
        return;
    }
    m_condicoes.acrescenta({Passo::Operador, sql, classe});
    ultimoOperador = sql;
    mostra();
    if (logico)
    {
        edtArgumento->setEnabled(false);
        cmbOperador->setCurrentIndex(-1);
        cmbCampo->setFocus();
    }
    else
    {
        edtArgumento->setEnabled(true);
        edtArgumento->setFocus();
    }
}

void TfrmBuscaAvancada::confirmaValor()
{
    if (!m_condicoes.aceitaValor() || edtArgumento->text().isEmpty())
        return;
    QString nome;
    Classe classe = Classe::Outra;
    m_condicoes.colunaAtual(nome, classe);
    if (!busca::Condicoes::valorDoTipo(edtArgumento->text(), classe))
    {
        Mensagem(edtTipo->text());
        return;
    }
    m_condicoes.acrescenta({Passo::Valor, edtArgumento->text(), classe});
    edtArgumento->clear();
    cmbCampo->setCurrentIndex(-1);
    cmbOperador->setCurrentIndex(-1);
    edtArgumento->setEnabled(false);
    edtTipo->clear();
    mostra();
}

void TfrmBuscaAvancada::ChangeEnter(QObject *Sender)
{
    TFormBase::ChangeEnter(Sender);
    if (Sender == edtArgumento && edtArgumento->hasFocus() && m_condicoes.aceitaLogico())
    {
        Mensagem(QStringLiteral("Escolha um operador ou abra um parentesis."));
        cmbOperador->setFocus();
    }
}

void TfrmBuscaAvancada::ChangeExit(QObject *Sender)
{
    TFormBase::ChangeExit(Sender);
    if (Sender == edtArgumento)
        confirmaValor();
}

void TfrmBuscaAvancada::btnParentesesAClick()
{
    if (!m_condicoes.aceitaColuna())
        return;
    m_condicoes.acrescenta({Passo::Abre, {}});
    mostra();
}

void TfrmBuscaAvancada::btnParentesesFClick()
{
    if (!m_condicoes.aceitaFecha())
        return;
    m_condicoes.acrescenta({Passo::Fecha, {}});
    mostra();
}

void TfrmBuscaAvancada::Button1Click()
{
    m_condicoes.removeUltimo();
    const auto &passos = m_condicoes.passos();
    ultimoOperador = !passos.isEmpty() && passos.last().tipo == Passo::Operador ? passos.last().texto : QString();
    cmbCampo->setCurrentIndex(-1);
    cmbOperador->setCurrentIndex(-1);
    edtArgumento->clear();
    edtTipo->clear();
    edtArgumento->setEnabled(m_condicoes.aceitaValor());
    cmbOperador->setEnabled(m_condicoes.aceitaComparacao() || m_condicoes.aceitaLogico());
    mostra();
}

void TfrmBuscaAvancada::btnLimparClick()
{
    m_condicoes.limpa();
    cmbCampo->setCurrentIndex(-1);
    cmbOperador->setCurrentIndex(-1);
    cmbOperador->setEnabled(false);
    edtArgumento->clear();
    edtArgumento->setEnabled(false);
    edtItens->setText(QStringLiteral("0"));
    edtTipo->clear();
    ultimoOperador.clear();
    mostra();
    cmbCampo->setFocus();
}

void TfrmBuscaAvancada::btnConsultaClick()
{
    if (!m_condicoes.completa())
    {
        Mensagem(QStringLiteral("Complete a condição e feche os parênteses antes de consultar."),
                 QStringLiteral("Busca avançada de registros"));
        return;
    }
    inicializaGrid();
    if (m_colunas.isEmpty() || !db::isPlainIdentifier(m_tabela))
        return;
    busca::Valores valores;
    const QString sql = m_condicoes.sqlExecutavel(baseSql(), valores);
    if (m_tabela == u"FornecClientes")
    {
        // the registry window that opened this one, else the one open
        TfrmFornecCli *registro = qobject_cast<TfrmFornecCli *>(parentWidget());
        if (!registro)
            registro = forms::aberta<TfrmFornecCli>();
        if (registro)
        {
            TFuncGerais::LimpaGrid(*registro->StringGrid, registro->StringGrid->RowCount());
            registro->preencheTabelaNoGrid(sql, valores);
        }
        close();
        return;
    }
    if (m_tabela == u"Produtos")
        preencheTabelaNoGrid(sql, valores);
}

void TfrmBuscaAvancada::preencheTabelaNoGrid(const QString &sql, const busca::Valores &valores)
{
    if (!janelas::conecta(this))
        return;
    int n = 0;
    const auto linha = [&](const QStringList &campos)
    {
        ++n;
        stgBusca->setRowCount(qMax(stgBusca->RowCount(), n + 1));
        for (int c = 0; c < campos.size() && c < stgBusca->ColCount(); ++c)
            stgBusca->setCells(c, n, campos[c]);
    };
    janelas::passoBanco(this,
                        {.local = QStringLiteral("btnConsultaClick, BuscaAvancada"),
                         .texto = QStringLiteral("%1"),
                         .titulo = QStringLiteral("Busca avançada de registros")},
                        [&] { busca::dados::produtos(meios().banco.conexao(), sql, valores, MaximoProdutos, linha); });
    edtItens->setText(QString::number(n));
    meios().banco.Desconecta();
}

void TfrmBuscaAvancada::stgBuscaClick()
{
    const int row = stgBusca->Row();
    if (row >= 1)
        edtRetornaId->setText(stgBusca->Cells(0, row));
}

void TfrmBuscaAvancada::stgBuscaDblClick()
{
    stgBuscaClick();
    close();
}
