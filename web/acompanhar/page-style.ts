// The page's look, adopted as a constructed style sheet: the page ships as two
// files only, and the content-security policy refuses inline <style>.
export const PAGE_CSS = `
:root { font-family: system-ui, -apple-system, 'Segoe UI', Roboto, sans-serif; background: #f7f8fa; color: #0f172a; }
body { margin: 0; }
main { max-width: 520px; margin: 0 auto; padding: 24px 16px; display: flex; flex-direction: column; gap: 12px; }
.card { background: #ffffff; border: 1px solid #e2e8f0; border-radius: 16px; padding: 20px; }
.card.cancelado { background: #fef2f2; border-color: #fecaca; }
.cancelado .situacao { color: #b91c1c; }
h1 { font-size: 1.25rem; margin: 0 0 4px; }
.loja, .dica, .rodape, .aviso { color: #475569; margin: 4px 0; }
.situacao { font-size: 1.75rem; font-weight: 700; margin: 12px 0 4px; }
.passos { display: flex; gap: 6px; margin: 16px 0; }
.passo { flex: 1 1 0; display: flex; flex-direction: column; gap: 6px; }
.passo .barra { height: 6px; border-radius: 3px; background: #e2e8f0; }
.passo span { font-size: 10px; text-transform: uppercase; color: #64748b; }
.passo.feito .barra { background: #ea580c; }
.passo.feito span { color: #0f172a; }
ul { list-style: none; padding: 0; margin: 12px 0; }
li { padding: 4px 0; }
.total { display: flex; justify-content: space-between; font-weight: 700; border-top: 1px solid #e2e8f0; padding-top: 8px; }
form { display: flex; gap: 8px; margin-top: 12px; }
input { flex: 1; font: inherit; min-height: 44px; padding: 10px; border-radius: 10px; border: 1px solid #cbd5e1; text-transform: uppercase; }
button { font: inherit; min-height: 44px; padding: 10px 16px; border: 0; border-radius: 10px; background: #c2410c; color: #ffffff; font-weight: 600; }
.rodape { text-align: center; font-size: 0.875rem; }
@media (prefers-color-scheme: dark) {
  :root { background: #0b1120; color: #e2e8f0; }
  .card { background: #131c2e; border-color: #1e293b; }
  .card.cancelado { background: #2d1618; border-color: #7f1d1d; }
  .cancelado .situacao { color: #fca5a5; }
  .loja, .dica, .rodape, .aviso { color: #94a3b8; }
  .passo .barra { background: #1e293b; }
  .passo span { color: #94a3b8; }
  .passo.feito span { color: #e2e8f0; }
  input { background: #0b1120; color: #e2e8f0; border-color: #334155; }
}
`;
