import { mountPage } from '../ui/core/mount';
import { PRODUCT_NAME } from '../ui/core/config';

mountPage(
  <main>
    <h1>{PRODUCT_NAME}</h1>
    <p>Página não encontrada.</p>
    <a href="/">Voltar ao início</a>
  </main>,
);
