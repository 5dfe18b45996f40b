import { mountPage } from '../../ui/core/mount';
import { PRODUCT_NAME } from '../../ui/core/config';

// Foundation entry: the page's own screen replaces this heading.
mountPage(<h1>{PRODUCT_NAME}</h1>);
