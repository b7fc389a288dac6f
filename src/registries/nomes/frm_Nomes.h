#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "registries/nomes/dados/NomesSql.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace nomes
{
// The three word registries, each a window of its own under the name the menu opens it by.
enum class Cadastro
{
    NomeProdutos, // "TfrmNomeProdutos": the product base names from which product descriptions are built
    Marcas,       // "TfrmMarcas": the brands of the products
    Unidades,     // "TfrmUnidades": units, weights and measures, keyed by their abbreviation
};
} // namespace nomes

// The three word registries (product names, brands, units): a list box of "a - b" items, the id, the edited text and,
// for names and brands, the two sort buttons. One window given which registry it is: the windows differ only in their
// table and texts.
class TfrmNomes : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Com<janelas::Alteracoes, janelas::Leituras> m_faces;

public:
    struct Textos
    {
        QString registrado; // the name the menu opens it by
        QString objeto;     // the window's name, as the profile check takes it
        QString titulo;     // caption
        QString rotuloChave;
        QString rotuloDescricao; // units only
        QString rotuloId;
        QString rotuloOrdenaNome; // empty: no sort buttons
        QString total;            // count label, before the count
        bool maiusculas;
        QString informe, tituloInforme, tituloValidacao, jaExiste, jaExisteAlteracao;
        QString selecione, tituloSelecione, naoEncontradoAlteracao, tituloNaoEncontradoAlteracao;
        QString confirmaExclusao, naoDeletado, tituloNaoDeletado;
        QString naoEncontradoExclusao, tituloExclusao, emUso, tituloEmUso, excluido, tituloExcluido;
        QString local;         // "frm_X, X" of the error log
        QString complemento;   // change-log complement of an alteration: %1 id, %2 text
        QString textoExclusao; // change-log text of a deletion: %1 id, %2 text
        bool chaveSeteDigitos; // the deletion row's key is the id padded to seven digits
        bool recarregaListas;  // reload the name and brand lists kept since login
        QString duplicada;     // a unique-key refusal of the insert (empty: as any failure)
        QString falhaInsercao = QStringLiteral("Erro de Conexão c/ Servidor/Internet");
        QString tituloFalhaInsercao = QStringLiteral("Acesso ao Banco de Dados");
    };

    TfrmNomes(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m, nomes::Cadastro cadastro);

    QLineEdit *edtId = nullptr;
    QLineEdit *edtChave; // name, brand or unit abbreviation (edtDescricao: units only, the main edit)
    QLineEdit *edtDescricao = nullptr;
    QLabel *lbl3 = nullptr; // the count
    QToolButton *btnOrdenaNumero = nullptr;
    QToolButton *btnOrdenaNome = nullptr;
    QString ordenadoPor = QStringLiteral("numero");
    qint64 registro = 0;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnOrdenaNumeroClick();
    void btnOrdenaNomeClick();
    void listaClick();
    // Refuses "-" (a beep, nothing typed) and turns the name and brand to upper case.
    void edtKeyPress(QObject *Sender, QChar &Key);
    void Habilita() override;
    void Desabilita() override;

    bool ehUnidade() const { return !m_t.descricao.isEmpty(); }

private:
    TfrmNomes(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m,
              const nomes::Tabela &tabela, const Textos &textos);
    void setupUi();
    janelas::ListaCrud::Forma formaLista();
    void aoMostrar();
    nomes::NomesSql sql() const;
    nomes::NomesComLog comLog() const;
    bool passo(const std::function<void()> &passo, const QString &acao);
    QLineEdit *editPrincipal() const { return ehUnidade() ? edtDescricao : edtChave; }
    QString textoMostrado() const;
    void ordena(bool nomePrimeiro);
    bool incluir();
    bool alterar();
    const nomes::Tabela &m_t;
    Textos m_x;
    AntesAlteracao m_antes; // the row as its alteration started, for the change log of its save
};
