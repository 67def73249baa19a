using System;

using Kestavo.Bridging;

namespace Foundation {
	// The application bundle's directories.
	public static class MainBundle {
		static readonly IntPtr mainBundle = Libobjc.sel_registerName ("mainBundle");
		static readonly IntPtr resourcePath = Libobjc.sel_registerName ("resourcePath");

		public static string ResourcePath {
			get {
				IntPtr bundle = Messaging.IntPtr_objc_msgSend (Libobjc.objc_getClass ("NSBundle"), mainBundle);
				return bundle == IntPtr.Zero ? null : NSString.FromHandle (Messaging.IntPtr_objc_msgSend (bundle, resourcePath));
			}
		}
	}
}
