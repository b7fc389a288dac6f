#include "app/MenuPrincipal.h"

#include "app/dados/MenuSql.h"
#include "app/frm_BuscaMenu.h"
#include "app/frm_MenuDinamico.h"
#include "catalog/ProdutoAberto.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Imagens.h"
#include "core/Lembretes.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBancoMostra.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace
{
constexpr int LarguraJanela = 1356;
constexpr int AlturaJanela = 674;
constexpr int AlturaBarraTopo = 49;
constexpr int AlturaRodape = 33;
// The ten tile columns across the window's width, so a 1366-pixel screen shows them all without scrolling.
constexpr int LarguraQuadro = LarguraJanela;
constexpr int AlturaQuadro = AlturaJanela - AlturaBarraTopo - AlturaRodape;
constexpr int PassoRolagem = 40;
constexpr int LarguraColuna = 127;
constexpr int EspacoColuna = 8;
constexpr int Margem = 8;
constexpr int Espaco = 6;
const char *const SiteTexto = "www.velquor.com.br";
const char *const SiteEndereco = "https://www.velquor.com.br";

enum class Forma
{
    Cabecalho, // a column wide, 138 high: picture and title
    Larga,     // a column wide, 41 high
    SoTexto    // only the caption reacts
};

enum class AcaoMenu
{
    Grupo,       // a menu group
    Janela,      // ChecaForm with program code, table and class
    Estatistica, // product statistics
    Avarias      // "AvariasTrocas" as table, then group "04"
};

struct Tile
{
    int coluna;
    const char *nome;
    const char *titulo;
    Forma forma;
    AcaoMenu acao;
    const char *codigo; // group number or program code
    const char *tabela;
    const char *classe;
};

// The board, column by column from left to right.
const Tile tiles[] = {
    {1, "Panel4", "Movimentação Estoque", Forma::Cabecalho, AcaoMenu::Grupo, "01", "", ""},
    {1, "Panel5", "Notas de compras", Forma::Larga, AcaoMenu::Grupo, "02", "", ""},
    {1, "Panel6", "Alteração de preços", Forma::Larga, AcaoMenu::Grupo, "03", "", ""},
    {1, "Panel55", "Grade de Nota Fiscais", Forma::Larga, AcaoMenu::Janela, "109.00", "", "TfrmNFeGrade"},
    {1, "Panel7", "Entrada NFe via XML", Forma::Larga, AcaoMenu::Janela, "059.00", "", "TfrmImpNFe"},
    {1, "Panel8", "Avarias trocas", Forma::Larga, AcaoMenu::Avarias, "04", "AvariasTrocas", ""},

    {2, "Panel50", "Menu NFe", Forma::Cabecalho, AcaoMenu::Grupo, "06", "", ""},
    {2, "Panel51", "NFe vendas simples", Forma::Larga, AcaoMenu::Janela, "086.00", "", "TfrmNFeVendasSimples"},
    {2, "Panel52", "NFe vendas", Forma::Larga, AcaoMenu::Janela, "071.00", "", "TfrmNFeVendas"},
    {2, "Panel53", "NFe transferências", Forma::Larga, AcaoMenu::Janela, "074.00", "", "TfrmNFeTransferencia"},
    {2, "Panel54", "NFe devoluções", Forma::Larga, AcaoMenu::Janela, "094.00", "", "TfrmNFeDevolucao"},
    {2, "Panel13", "Emissão de NFe saída", Forma::Larga, AcaoMenu::Grupo, "05", "", ""},
    {2, "pnlReimpressao", "Reimprime NFe - Danfe", Forma::Larga, AcaoMenu::Janela, "071.00", "Reimprime",
     "TfrmReimprimeNFe"},

    {3, "Panel49", "Rotinas Financeiras", Forma::Cabecalho, AcaoMenu::Grupo, "07", "", ""},
    {3, "Panel9", "Autoriza pagamentos", Forma::Larga, AcaoMenu::Janela, "161.00", "Nota", "TfrmAutorizaPagto"},
    {3, "Panel10", "Cadastra títulos a receber ", Forma::Larga, AcaoMenu::Janela, "106.00", "Nota",
     "TfrmTitulosReceber"},
    {3, "Panel11", "Movimentação de entrada", Forma::Larga, AcaoMenu::Janela, "198.00", "Extrato", "TfrmBcoEntra"},
    {3, "Panel12", "Movimentação de Saída", Forma::Larga, AcaoMenu::Janela, "200.00", "Extrato", "TfrmBcoSai"},
    {3, "Panel58", "Itens Compostos Ordem de produção", Forma::Larga, AcaoMenu::Janela, "143.00", "",
     "TfrmProducaoGrade"},

    {4, "Panel19", "Utilitários Comunicação", Forma::Cabecalho, AcaoMenu::Grupo, "08", "", ""},
    {4, "Panel20", "Etiquetas Código Barras", Forma::Larga, AcaoMenu::Janela, "154.00", "Produtos", "TfrmEtqBarras"},
    {4, "Panel21", "Acessos / parâmetros", Forma::Larga, AcaoMenu::Grupo, "08", "", ""},
    {4, "Panel22", "Carga de PLU para PDVs", Forma::Larga, AcaoMenu::Janela, "129.00", "Nota", "TfrmCargaPdvMono"},
    {4, "Panel23", "Encerramento diário", Forma::Larga, AcaoMenu::Janela, "133.00", "ProdExt", "TfrmFimDia"},
    {4, "Panel56", "Recepção de Vendas PDVs", Forma::Larga, AcaoMenu::Janela, "131.00", "", "TfrmRecePDV_Mono"},

    {5, "Panel16", "Cadastros e Tabelas", Forma::Cabecalho, AcaoMenu::Grupo, "09", "", ""},
    {5, "Panel14", "Alteração de preços", Forma::Larga, AcaoMenu::Grupo, "10", "", ""},
    {5, "Panel15", "Categorias", Forma::Larga, AcaoMenu::Janela, "006.00", "Categorias", "TfrmCategorias"},
    {5, "Panel17", "Cadastro de produtos", Forma::Larga, AcaoMenu::Janela, "119.00", "Nota", "TfrmProdutosGrade"},
    {5, "Panel18", "Fornecedor/clientes", Forma::Larga, AcaoMenu::Janela, "009.00", "FornecClientes", "TfrmFornecCli"},
    {5, "pnlCortes", "Parametriza Reclassificação de Itens", Forma::Larga, AcaoMenu::Janela, "241.00", "Desmembra",
     "TfrmDesmembra"},
    {5, "Panel24", "Estatística Produtos", Forma::Larga, AcaoMenu::Estatistica, "244.00", "Produtos", "TfrmGrafProd"},
    {5, "Panel57", "Padroniza Desc Produtos", Forma::Larga, AcaoMenu::Grupo, "16", "", ""},
    {5, "pnlVendedorRotas", "Rotas, Vendedores,  Pedidos, Veículos...", Forma::Larga, AcaoMenu::Grupo, "17", "", ""},

    {6, "Panel31", "Ofertas/Encartes", Forma::Cabecalho, AcaoMenu::Grupo, "11", "", ""},
    {6, "Panel29", "Compre x leve y", Forma::Larga, AcaoMenu::Janela, "136.00", "", "TfrmPagueXLeveY_Raiz"},
    {6, "Panel30", "Relatórios", Forma::Larga, AcaoMenu::Janela, "128.00", "", "TfrmRelGrupEspeciais"},
    {6, "Panel32", "Manutenção de encartes ", Forma::Larga, AcaoMenu::Janela, "128.00", "", "TfrmOfertasCons"},
    {6, "Panel33", "Grupamentos especiais", Forma::Larga, AcaoMenu::Janela, "023.00", "", "TfrmGrupamentosEspeciais"},
    {6, "pnlConvenios", "Convênios", Forma::Larga, AcaoMenu::Janela, "128.00", "Convenios", "TfrmConvenios"},
    {6, "pnlLojas", "Cadastro de Orçamentos", Forma::Larga, AcaoMenu::Janela, "190.00", "Cadastro de Orçamentos",
     "TfrmOrcamento"},

    {7, "Panel46", "Pedidos a Fornecedor", Forma::Cabecalho, AcaoMenu::Grupo, "12", "", ""},
    {7, "Panel44", "Cadastro Compradores", Forma::Larga, AcaoMenu::Janela, "051.00", "", "TfrmCompradores"},
    {7, "Label4", "Consulta pedidos c/ divergência", Forma::SoTexto, AcaoMenu::Janela, "211.00", "",
     "TfrmPedDivergentes"},
    {7, "Panel47", "Manutenção de pedidos", Forma::Larga, AcaoMenu::Janela, "082.00", "", "TfrmPedidosGrade"},
    {7, "Panel48", "Alteração senha compradores", Forma::Larga, AcaoMenu::Janela, "078.00", "",
     "TfrmAltSenhaCompradores"},

    {8, "Panel34", "Rotinas Fiscais", Forma::Cabecalho, AcaoMenu::Grupo, "13", "", ""},
    {8, "Panel35", "Sped ICMS", Forma::Larga, AcaoMenu::Janela, "219.00", "Nota", "TfrmGeraSpedFiscal"},
    {8, "Panel36", "Sped Pis/Cofins", Forma::Larga, AcaoMenu::Janela, "223.00", "Nota", "TfrmGeraSpedPis"},
    {8, "Panel37", "Unifica Sped de Contribuições", Forma::Larga, AcaoMenu::Janela, "221.00", "", "TfrmGeraUnificado"},
    {8, "Panel38", "Integração Fiscal", Forma::Larga, AcaoMenu::Janela, "221.00", "", "TParam_Fiscal"},

    {9, "Panel43", "Relatórios", Forma::Cabecalho, AcaoMenu::Grupo, "14", "", ""},
    {9, "Panel39", "ABC de Vendas", Forma::Larga, AcaoMenu::Janela, "140.00", "Nota", "TfrmRelABCValor"},
    {9, "lblRelTransf", "Impressão Transferências", Forma::SoTexto, AcaoMenu::Janela, "044.00", "Transf",
     "TfrmTransferencia"},
    {9, "Panel41", "Alteração de preços", Forma::Larga, AcaoMenu::Janela, "065.00", "", "TfrmRelAltPrecos"},
    {9, "Panel42", "Pedidos Divergentes", Forma::Larga, AcaoMenu::Janela, "211.00", "Pedidos Divergentes",
     "TfrmPedDivergentes"},
    {9, "pnlPerfilAcessos", "Pedidos Não Atendidos", Forma::Larga, AcaoMenu::Janela, "212.00", "Pedidos Não Atendidos",
     "TfrmPedNaoAtendidos"},
    {9, "Panel25", "Estatísticas de Produtos", Forma::Larga, AcaoMenu::Estatistica, "244.00", "Produtos",
     "TfrmGrafProd"},
    {9, "pnlMovFinanceiro", "Mov. Financeiro p/Data", Forma::Larga, AcaoMenu::Janela, "250.00",
     "Movimento Financeiro p/Data", "TfrmRelFinan"},

    {10, "Panel28", "Rotinas PDV", Forma::Cabecalho, AcaoMenu::Grupo, "15", "", ""},
    {10, "Panel26", "Cadastro Usuários PDV", Forma::Larga, AcaoMenu::Janela, "222.00", "Usu_Pdv", "TfrmUsuariosPdv"},
    {10, "Panel27", "Fechamento Operadores", Forma::Larga, AcaoMenu::Janela, "250.00", "Nota", "TfrmFechamentoOp"},
    {10, "pnlPecasSobras", "Checa/Confere PDV", Forma::Larga, AcaoMenu::Janela, "244.00", "Vendas", "TResumo_PDV"},
    {10, "pnl1", "Faturamento PDV na Data", Forma::Larga, AcaoMenu::Janela, "250.00", "Faturamento PDV p/Data",
     "TfrmConsFatPDV"},
};

// Mark drawn on each header tile, one per column.
const char *const siglas[] = {"EST", "NFe", "R$", "COM", "CAD", "%", "PED", "FIS", "REL", "PDV"};
const QColor cores[] = {QColor(23, 105, 140), QColor(30, 122, 97), QColor(46, 125, 50), QColor(93, 64, 140),
                        QColor(21, 101, 192), QColor(198, 86, 30), QColor(120, 84, 60), QColor(136, 54, 90),
                        QColor(55, 71, 79),   QColor(0, 121, 107)};

QString rgba(const QColor &c, int alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// A tile of the board: reacts to a click anywhere on it (its labels let the clicks through).
class MenuTile : public QFrame
{
public:
    MenuTile(QWidget *parent, const QString &name, const QColor &cor, int alpha, std::function<void()> onClick)
        : QFrame(parent), m_onClick(std::move(onClick))
    {
        setObjectName(name);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 6px; border: 1px solid %3; }"
                                     "QFrame#%1:hover { background: %4; border: 1px solid white; }"
                                     "QLabel { color: white; background: transparent; border: none; }")
                          .arg(name, rgba(cor, alpha), rgba(cor.lighter(150), 255), rgba(cor.lighter(125), 240)));
    }

    // What a click does, for the menu search that found the tile.
    void aciona()
    {
        if (m_onClick)
            m_onClick();
    }

protected:
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

QPixmap marcaCabecalho(const QString &sigla, int size)
{
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(sigla.size() > 2 ? size / 4 : size / 3);
    p.setFont(f);
    p.drawText(pix.rect(), Qt::AlignCenter, sigla);
    return pix;
}

QLabel *textoTile(QWidget *parent, const QString &text, int pointSize, bool bold, QSize caixa = {})
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    // a long caption, or a long word of it, gets a smaller type rather than being cut
    const auto cabe = [&]
    {
        const QFontMetrics fm(f);
        for (const QString &palavra : text.split(QRegularExpression(QStringLiteral("\\s+|(?<=/)"))))
            if (fm.horizontalAdvance(palavra) > caixa.width())
                return false;
        return fm.boundingRect(QRect(QPoint(), caixa), Qt::TextWordWrap, text).height() <= caixa.height();
    };
    while (caixa.isValid() && f.pointSize() > 6 && !cabe())
        f.setPointSize(f.pointSize() - 1);
    l->setFont(f);
    return l;
}

// A small square tile with a mark over a caption (reminders and help blocks).
MenuTile *tilePequeno(QWidget *parent, const QString &name, const QString &sigla, const QString &caption,
                      const QColor &cor, std::function<void()> onClick)
{
    auto *t = new MenuTile(parent, name, cor, 225, std::move(onClick));
    // two side by side in a column's block
    t->setFixedSize((LarguraColuna - 11) / 2, 59);
    auto *lay = new QVBoxLayout(t);
    lay->setContentsMargins(2, 4, 2, 3);
    lay->setSpacing(1);
    auto *mark = new QLabel(t);
    mark->setPixmap(marcaCabecalho(sigla, caption.isEmpty() ? 42 : 30));
    mark->setAlignment(Qt::AlignCenter);
    lay->addWidget(mark);
    if (!caption.isEmpty())
        lay->addWidget(textoTile(t, caption, 8, true, QSize(t->width() - 8, 18)));
    return t;
}

QString pastaPrograma(const ConfiguracaoPrograma &configuracao)
{
    return configuracao.dirExe.isEmpty() ? programdir::path() : configuracao.dirExe;
}
} // namespace

TFormMenuPrincipal::TFormMenuPrincipal(QWidget *parent, const janelas::Meios &m) : QDialog(parent), m_meios(m)
{
    setupUi();
    connectSignals();
}

TFormMenuPrincipal::~TFormMenuPrincipal() = default;

void TFormMenuPrincipal::setupUi()
{
    setWindowTitle(QStringLiteral("ERP Velquor - Retaguarda"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(LarguraJanela, AlturaJanela);

    const QString barra = QStringLiteral("background: rgb(22, 48, 66); color: white;");

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(AlturaBarraTopo);
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(QStringLiteral("QWidget#Panel1 {") + barra + u'}');
    edtBuscaMenu = new QLineEdit(Panel1);
    edtBuscaMenu->setFrame(false);
    edtBuscaMenu->setFixedSize(289, 26);
    edtBuscaMenu->setStyleSheet(QStringLiteral("background: white; color: black; padding: 0 4px;"));
    btnBuscaMenu = new QPushButton(QStringLiteral("Busca"), Panel1);
    btnBuscaMenu->setFlat(true);
    btnBuscaMenu->setAutoDefault(false);
    btnBuscaMenu->setCursor(Qt::PointingHandCursor);
    btnBuscaMenu->setStyleSheet(QStringLiteral("color: white; font-weight: bold; padding: 4px 10px;"));
    lbl1 = new QLabel(QStringLiteral("Usuário conectado"), Panel1);
    lbl1->setStyleSheet(QStringLiteral("color: white; font-size: 11pt; font-weight: bold;"));
    lbl1->setAlignment(Qt::AlignCenter);
    btnTrocaSenha = new QPushButton(QStringLiteral("Trocar a senha"), Panel1);
    btnTrocaSenha->setFlat(true);
    btnTrocaSenha->setAutoDefault(false);
    btnTrocaSenha->setCursor(Qt::PointingHandCursor);
    btnTrocaSenha->setStyleSheet(
        QStringLiteral("color: white; font-style: italic; text-decoration: underline; padding: 4px 10px;"));
    auto *top = new QHBoxLayout(Panel1);
    top->setContentsMargins(10, 0, 10, 0);
    top->addWidget(edtBuscaMenu);
    top->addWidget(btnBuscaMenu);
    top->addWidget(lbl1, 1);
    top->addWidget(btnTrocaSenha);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->horizontalScrollBar()->setSingleStep(PassoRolagem);
    auto *board = new QWidget;
    board->setObjectName(QStringLiteral("board"));
    board->setFixedSize(LarguraQuadro, AlturaQuadro);
    Image1 = new QLabel(board);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, LarguraQuadro, AlturaQuadro);
    buildBoard(board);
    ScrollBox1->setWidget(board);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(AlturaRodape);
    Panel3->setAttribute(Qt::WA_StyledBackground);
    Panel3->setStyleSheet(QStringLiteral("QWidget#Panel3 {") + barra + u'}');
    lblVersao = new QLabel(Panel3);
    lblVersao->setStyleSheet(QStringLiteral("color: white;"));
    btnCreditos = new QPushButton(QStringLiteral("Créditos"), Panel3);
    btnCreditos->setFlat(true);
    btnCreditos->setAutoDefault(false);
    btnCreditos->setCursor(Qt::PointingHandCursor);
    btnCreditos->setStyleSheet(QStringLiteral("color: white; padding: 2px 10px;"));
    lnklbl1 = new QLabel(Panel3);
    lnklbl1->setText(QStringLiteral("<a href=\"%1\" style=\"color: #9fe3ff;\">%2</a>")
                         .arg(QLatin1String(SiteEndereco), QLatin1String(SiteTexto)));
    lnklbl1->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    Label8 = new QLabel(QStringLiteral("Data do dia"), Panel3);
    Label8->setToolTip(QStringLiteral("Data da abertura do sistema."));
    Label8->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto *bottom = new QHBoxLayout(Panel3);
    bottom->setContentsMargins(10, 0, 10, 0);
    bottom->addWidget(lblVersao);
    bottom->addWidget(btnCreditos);
    bottom->addStretch(1);
    bottom->addWidget(lnklbl1);
    bottom->addSpacing(30);
    bottom->addWidget(Label8);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(Panel1);
    main->addWidget(ScrollBox1, 1);
    main->addWidget(Panel3);

    Timer1 = new QTimer(this);
    Timer1->setInterval(40);
    Timer1->start();
}

void TFormMenuPrincipal::buildBoard(QWidget *board)
{
    int y[10];
    std::fill(std::begin(y), std::end(y), Margem);
    auto colunaX = [](int coluna) { return Margem + (coluna - 1) * (LarguraColuna + EspacoColuna); };

    for (const Tile &t : tiles)
    {
        const QColor cor = cores[t.coluna - 1];
        const QString titulo = QString::fromUtf8(t.titulo);
        auto acao = [this, &t]
        {
            const QString codigo = QString::fromUtf8(t.codigo);
            const QString tabela = QString::fromUtf8(t.tabela);
            const QString classe = QString::fromUtf8(t.classe);
            switch (t.acao)
            {
            case AcaoMenu::Grupo:
                AbreGrupo(codigo);
                break;
            case AcaoMenu::Janela:
                ChecaForm(codigo, tabela, classe);
                break;
            case AcaoMenu::Estatistica:
                EstatisticaProdutos();
                break;
            case AcaoMenu::Avarias:
                tabelaAberta = tabela;
                AbreGrupo(codigo);
                break;
            }
        };
        int &top = y[t.coluna - 1];
        const int x = colunaX(t.coluna);
        MenuTile *tile;
        if (t.forma == Forma::Cabecalho)
        {
            tile = new MenuTile(board, QString::fromLatin1(t.nome), cor.darker(115), 235, acao);
            tile->setGeometry(x, top, LarguraColuna, 138);
            auto *lay = new QVBoxLayout(tile);
            lay->setContentsMargins(6, 10, 6, 8);
            auto *img = new QLabel(tile);
            img->setPixmap(marcaCabecalho(QString::fromLatin1(siglas[t.coluna - 1]), 64));
            img->setAlignment(Qt::AlignCenter);
            lay->addWidget(img, 1);
            lay->addWidget(textoTile(tile, titulo, 11, true, QSize(LarguraColuna - 12, 40)));
            top += 138 + Espaco + 4;
        }
        else if (t.forma == Forma::Larga)
        {
            tile = new MenuTile(board, QString::fromLatin1(t.nome), cor, 215, acao);
            tile->setGeometry(x, top, LarguraColuna, 41);
            auto *lay = new QVBoxLayout(tile);
            lay->setContentsMargins(4, 1, 4, 1);
            lay->addWidget(textoTile(tile, titulo, 9, true, QSize(LarguraColuna - 10, 37)));
            top += 41 + Espaco;
        }
        else
        {
            // a caption on the board itself, drawn as a link
            tile = new MenuTile(board, QString::fromLatin1(t.nome), cor.darker(160), 150, acao);
            tile->setGeometry(x, top, LarguraColuna, 41);
            auto *lay = new QVBoxLayout(tile);
            lay->setContentsMargins(4, 1, 4, 1);
            auto *l = textoTile(tile, titulo, 9, false, QSize(LarguraColuna - 10, 37));
            QFont f = l->font();
            f.setUnderline(true);
            l->setFont(f);
            lay->addWidget(l);
            top += 41 + Espaco;
        }
    }

    // Reminders block under the first column.
    bloco01 = new QFrame(board);
    bloco01->setObjectName(QStringLiteral("bloco01"));
    bloco01->setStyleSheet(QStringLiteral("QFrame#bloco01 { background: rgba(255, 250, 185, 230); border-radius: 6px;"
                                          " border: 1px solid rgb(190, 170, 60); }"
                                          "QLabel { color: rgb(60, 50, 10); background: transparent; }"));
    const QColor corLembrete(176, 132, 20);
    auto *novo = tilePequeno(bloco01, QStringLiteral("img001"), QStringLiteral("+"), QStringLiteral("Novo"),
                             corLembrete, [this] { img001Click(); });
    auto *visualiza = tilePequeno(bloco01, QStringLiteral("img002"), QStringLiteral("..."), QStringLiteral("Visualiza"),
                                  corLembrete, [this] { img002Click(); });
    lblLin1 = new QLabel(QStringLiteral("Você Não Possui"), bloco01);
    lblLin2 = new QLabel(bloco01);
    lblLin3 = new QLabel(QStringLiteral("lembretes na Data"), bloco01);
    for (QLabel *l : {lblLin1, lblLin2, lblLin3})
        l->setAlignment(Qt::AlignCenter);
    QFont big = lblLin2->font();
    big.setPointSize(16);
    big.setBold(true);
    lblLin2->setFont(big);
    auto *blocoLay = new QVBoxLayout(bloco01);
    blocoLay->setContentsMargins(4, 6, 4, 6);
    blocoLay->setSpacing(2);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(3);
    botoes->addWidget(novo);
    botoes->addWidget(visualiza);
    blocoLay->addLayout(botoes);
    blocoLay->addWidget(lblLin1);
    blocoLay->addWidget(lblLin2);
    blocoLay->addWidget(lblLin3);
    bloco01->setGeometry(colunaX(1), y[0] + Espaco, LarguraColuna, AlturaQuadro - Margem - y[0] - Espaco);

    // Help under the last column.
    auto *ajuda = new QFrame(board);
    ajuda->setObjectName(QStringLiteral("blocoAjuda"));
    ajuda->setStyleSheet(QStringLiteral("QFrame#blocoAjuda { background: rgba(22, 48, 66, 200); border-radius: 6px; }"
                                        "QLabel { color: white; background: transparent; }"));
    const QColor corAjuda = cores[9];
    auto *imgAjuda = tilePequeno(ajuda, QStringLiteral("imgAjuda"), QStringLiteral("?"), QString(), corAjuda,
                                 [this] { imgAjudaClick(); });
    auto *imgTutorial = tilePequeno(ajuda, QStringLiteral("imgTutorial"), QStringLiteral("i"), QString(), corAjuda,
                                    [this] { imgAjudaClick(); });
    for (QWidget *w : {static_cast<QWidget *>(imgAjuda), static_cast<QWidget *>(imgTutorial)})
        w->setToolTip(QStringLiteral("Ajuda..."));
    auto *manual = textoTile(ajuda, QStringLiteral("Manual onLine"), 9, true);
    auto *ajudaLay = new QVBoxLayout(ajuda);
    ajudaLay->setContentsMargins(4, 6, 4, 6);
    auto *ajudaBotoes = new QHBoxLayout;
    ajudaBotoes->setSpacing(3);
    ajudaBotoes->addWidget(imgAjuda);
    ajudaBotoes->addWidget(imgTutorial);
    ajudaLay->addLayout(ajudaBotoes);
    ajudaLay->addWidget(manual);
    ajuda->setGeometry(colunaX(10), y[9] + Espaco, LarguraColuna, 100);
}

void TFormMenuPrincipal::connectSignals()
{
    // Enter is taken here, not through returnPressed: the key would then go on to this dialog, which presses the
    // default button of the window the search just opened.
    edtBuscaMenu->installEventFilter(this);
    connect(btnBuscaMenu, &QPushButton::clicked, this, &TFormMenuPrincipal::btnBuscaMenuClick);
    connect(btnTrocaSenha, &QPushButton::clicked, this, &TFormMenuPrincipal::btnTrocaSenhaClick);
    connect(btnCreditos, &QPushButton::clicked, this, &TFormMenuPrincipal::btnCreditosClick);
    connect(lnklbl1, &QLabel::linkActivated, this, &TFormMenuPrincipal::lnklbl1Click);
    connect(Timer1, &QTimer::timeout, this, &TFormMenuPrincipal::Timer1Timer);
    ScrollBox1->viewport()->installEventFilter(this);
}

void TFormMenuPrincipal::CarregaImagem(const QString &nomeImagem)
{
    const QString pasta = pastaPrograma(m_meios.configuracao) + QStringLiteral("Imagens/");
    // only a file name, the part after the last "\" of a stored Windows path: the picture is looked for in the
    // pictures folder alone
    const QString nome = QFileInfo(nomeImagem.mid(nomeImagem.lastIndexOf(u'\\') + 1)).fileName();
    QPixmap pix;
    caminhoImagem = pasta + nome;
    if (nome.isEmpty() || !pix.load(caminhoImagem))
    {
        caminhoImagem = pasta + QStringLiteral("SemImagem.jpg");
        if (!pix.load(caminhoImagem))
            pix = imagens::fundo(QSize(LarguraQuadro, AlturaQuadro));
    }
    const QSize size(LarguraQuadro, AlturaQuadro);
    pix = pix.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    Image1->setPixmap(
        pix.copy((pix.width() - size.width()) / 2, (pix.height() - size.height()) / 2, size.width(), size.height()));
}

void TFormMenuPrincipal::MostraUsuario(const QString &usuario)
{
    lbl1->setText(lbl1->text() + QStringLiteral(" - ") + usuario);
    Label8->clear();
}

void TFormMenuPrincipal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // as the windows on TFormBase: not when the desktop gives the window back from being minimised
    if (!event->spontaneous())
        FormShow();
}

void TFormMenuPrincipal::FormShow()
{
    if (Image1->pixmap().isNull())
        CarregaImagem(QString());

    // Fiscal-revision integration in use: the answer is kept in the configuration's revisaoFiscal; an unreachable
    // server is told by the reminder count below.
    menu::leRevisaoFiscal(m_meios.leituras);
    lblVersao->setText(QStringLiteral("Versão: ") + m_meios.configuracao.versaoIni);
    ContaLembretes();
}

void TFormMenuPrincipal::Timer1Timer()
{
    Label8->setText(relogio::agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

void TFormMenuPrincipal::ContaLembretes()
{
    std::optional<int> quantos;
    const janelas::Mostra mostra = [this](const QString &texto, const QString &titulo)
    { ui::showMessage(texto, titulo, ui::MsgKind::Plain, this); };
    // Told, not logged: the count is read whenever the menu shows.
    if (janelas::passoBanco(
            m_meios, mostra,
            {.local = {}, .texto = janelas::SemConexao, .titulo = {}, .registra = false, .desconecta = false},
            [this] { menu::abreLembretes(m_meios.banco, m_meios.leituras, relogio::hoje()); }))
        janelas::passoBanco(
            m_meios, mostra,
            {.local = {},
             .texto = QStringLiteral("Erro %1"),
             .titulo = {},
             .depois = [&mostra]
             { mostra(QStringLiteral("Erro de Leitura 2 Conta_Lembrete Cheque a Internet/Firewall, por Favor"), {}); },
             .registra = false,
             .desconecta = false},
            [&quantos, this] { quantos = menu::contaAbertos(m_meios.banco, m_meios.sessao.idUsuario); });
    if (quantos.value_or(0) == 0)
    {
        lblLin1->setText(QStringLiteral("Você Não Possui"));
        lblLin2->clear();
    }
    else
    {
        lblLin1->setText(QStringLiteral("Você Possui"));
        lblLin2->setText(QString::number(*quantos));
    }
}

void TFormMenuPrincipal::ChecaForm(const QString &, const QString &tabela, const QString &classe,
                                   const std::function<void(QWidget *)> &prepara)
{
    tabelaAberta = tabela;
    if (!m_meios.acessos.AcessoPerfil(classe, QString()))
        return;
    CriaForm(classe, classe == u"TfrmLembretesInc", janelas::comTabela(tabela, prepara));
}

void TFormMenuPrincipal::CriaForm(const QString &classe, bool exclusiva, const std::function<void(QWidget *)> &prepara)
{
    // Owned by this window, so it takes input while this window is shown modally.
    TFuncGerais::CriaForm(classe, exclusiva, this, m_meios, prepara);
}

void TFormMenuPrincipal::AbreGrupo(const QString &grupo)
{
    if (QStringList linhas = MontaVetor(grupo); !linhas.isEmpty())
        vetMenus = std::move(linhas);
    ChamaMenu();
}

void TFormMenuPrincipal::ChamaMenu()
{
    QPointer<TfrmMenuDinamico> tree = forms::aberta<TfrmMenuDinamico>();
    if (!tree)
        tree = new TfrmMenuDinamico(this, meios());
    tree->linhas = vetMenus;
    tree->tabela = tabelaAberta;
    ui::execModal(tree);
    if (tree)
        tabelaAberta = tree->tabela;
    delete tree.data();
}

void TFormMenuPrincipal::EstatisticaProdutos()
{
    ChecaForm(QStringLiteral("244.00"), QStringLiteral("Produtos"), QStringLiteral("TfrmGrafProd"),
              catalog::comProduto(0, QStringLiteral("Selecione um Produto")));
}

void TFormMenuPrincipal::img001Click()
{
    ChecaForm(QStringLiteral("215.00"), QString(), QStringLiteral("TfrmLembretesInc"));
    ContaLembretes();
}

void TFormMenuPrincipal::img002Click()
{
    ChecaForm(QStringLiteral("214.00"), QString(), QStringLiteral("TfrmLembretesCons"));
}

void TFormMenuPrincipal::btnTrocaSenhaClick()
{
    CriaForm(QStringLiteral("TfrmAltSenha"), false);
}

void TFormMenuPrincipal::btnCreditosClick()
{
    CriaForm(QStringLiteral("TfrmCreditos"), false);
}

void TFormMenuPrincipal::imgAjudaClick()
{
    // A missing file is the desktop's business.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(pastaPrograma(m_meios.configuracao) + QStringLiteral("Help/ajudatarvela.chm")));
}

void TFormMenuPrincipal::lnklbl1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(SiteEndereco)));
    edtBuscaMenu->setFocus();
}

void TFormMenuPrincipal::edtBuscaMenuKeyPress()
{
    BuscaMenu(true);
}

void TFormMenuPrincipal::btnBuscaMenuClick()
{
    BuscaMenu(false);
}

void TFormMenuPrincipal::BuscaMenu(bool ordenado)
{
    const QString texto = edtBuscaMenu->text().trimmed();
    const QString padrao = u'%' + texto + u'%';
    edtBuscaMenu->clear();

    QList<menu::Rotina> entradas;
    const auto mostra = [this](const QString &texto, const QString &)
    { ui::showMessage(texto, QString(), ui::MsgKind::Plain, this); };
    if (!janelas::passoBanco(m_meios, mostra,
                             {.local = {},
                              .texto = janelas::SemConexao + QStringLiteral(", verifique a Conexão de rede / Internet"),
                              .registra = false,
                              .desconecta = false},
                             [&] { entradas = menu::buscaComponentes(m_meios.banco, texto, ordenado); }))
        return;
    // the tiles that open a window, as the user sees them on the board, where the registry has not listed it
    for (const Tile &t : tiles)
    {
        const QString classe = QString::fromUtf8(t.classe);
        const QString legenda = QString::fromUtf8(t.titulo).trimmed();
        if (t.acao != AcaoMenu::Janela || !menu::casaBusca(texto, legenda) ||
            std::any_of(entradas.cbegin(), entradas.cend(), [&](const menu::Rotina &r) { return r.classe == classe; }))
            continue;
        entradas.append({legenda, classe, QString::fromLatin1(t.nome)});
    }
    // every window row of the menus, so a new database finds what nobody has opened yet
    const auto listada = [&entradas](const QString &classe)
    { return std::any_of(entradas.cbegin(), entradas.cend(), [&](const menu::Rotina &r) { return r.classe == classe; }); };
    for (int g = 1; g <= 17; ++g)
        for (const QString &linha : MontaVetor(QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'))))
        {
            // "|code|type|caption|class|program|table|"
            const QStringList c = linha.split(u'|');
            if (c.size() < 5 || c[2] != u"P" || c[4].isEmpty() || !menu::casaBusca(texto, c[3]) || listada(c[4]))
                continue;
            entradas.append({c[3].trimmed(), c[4], {}});
        }
    if (entradas.isEmpty())
    {
        ui::showMessage(QStringLiteral("Não foi encontrado nada referente a [") + padrao +
                            QStringLiteral("] no sistema"),
                        QString(), ui::MsgKind::Plain, this);
        return;
    }

    QPointer<TfrmBuscaMenu> lista = forms::aberta<TfrmBuscaMenu>();
    if (!lista)
        lista = new TfrmBuscaMenu(this, meios());
    lista->Preenche(entradas);
    lista->tabela = tabelaAberta;
    ui::execModal(lista);
    QString quadro;
    if (lista)
    {
        tabelaAberta = lista->tabela;
        quadro = lista->quadro;
    }
    delete lista.data();
    if (auto *tile = quadro.isEmpty() ? nullptr : dynamic_cast<MenuTile *>(findChild<QFrame *>(quadro)))
        tile->aciona();
}

bool TFormMenuPrincipal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtBuscaMenu && event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
        {
            edtBuscaMenuKeyPress();
            return true;
        }
    }
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel)
    {
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormMenuPrincipal::keyPressEvent(QKeyEvent *event)
{
    // Leaving the menu ends the program and every window it opened: Esc, so easily pressed, asks first.
    if (event->matches(QKeySequence::Cancel))
    {
        event->accept();
        if (ui::askYesNo(QStringLiteral("Deseja Sair do Sistema ?"), QStringLiteral("Confirmação"), this, false))
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormMenuPrincipal::wheelEvent(QWheelEvent *event)
{
    // Forward scrolls the board to the left, backward to the right.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta != 0)
        scrollBoard(delta > 0 ? -1 : 1);
    event->accept();
}

void TFormMenuPrincipal::scrollBoard(int steps)
{
    QScrollBar *bar = ScrollBox1->horizontalScrollBar();
    bar->setValue(bar->value() + steps * PassoRolagem);
}
