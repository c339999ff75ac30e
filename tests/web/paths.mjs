// Where the web tests find the builds: the page and the Node runner in build/web (scripts/web), the
// native binary of the developer build (VEXMOOR_NATIVE names another).
import { fileURLToPath } from "node:url";
import path from "node:path";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const webDir = process.env.VEXMOOR_WEB_DIR ?? path.join(root, "build/web");
export const native = process.env.VEXMOOR_NATIVE ?? path.join(root, "build/dev/vexmoor");
