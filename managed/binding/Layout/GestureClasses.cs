// Gesture recognizers and the callback tokens the binding defines natively for them.
using System;

using Kestavo.Bridging;
using Foundation;

namespace AppKit {
	[NativeClass ("NSGestureRecognizer")]
	public class NSGestureRecognizer : NSObject {
		protected internal NSGestureRecognizer (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSClickGestureRecognizer")]
	public class NSClickGestureRecognizer : NSGestureRecognizer {
		protected internal NSClickGestureRecognizer (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSMagnificationGestureRecognizer")]
	public class NSMagnificationGestureRecognizer : NSGestureRecognizer {
		protected internal NSMagnificationGestureRecognizer (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSPanGestureRecognizer")]
	public class NSPanGestureRecognizer : NSGestureRecognizer {
		protected internal NSPanGestureRecognizer (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSPressGestureRecognizer")]
	public class NSPressGestureRecognizer : NSGestureRecognizer {
		protected internal NSPressGestureRecognizer (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSRotationGestureRecognizer")]
	public class NSRotationGestureRecognizer : NSGestureRecognizer {
		protected internal NSRotationGestureRecognizer (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("AppKit_GestureCallbackToken")]
	public class GestureCallbackToken : NSObject {
		protected internal GestureCallbackToken (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("AppKit_ParameterlessGestureCallbackToken")]
	public class ParameterlessGestureCallbackToken : GestureCallbackToken {
		protected internal ParameterlessGestureCallbackToken (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("AppKit_ParameterizedGestureCallbackToken")]
	public class ParameterizedGestureCallbackToken : GestureCallbackToken {
		protected internal ParameterizedGestureCallbackToken (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("AppKit_NSClickGestureRecognizer_Callback")]
	public class NSClickGestureRecognizerCallback : GestureCallbackToken {
		protected internal NSClickGestureRecognizerCallback (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("AppKit_NSMagnificationGestureRecognizer_Callback")]
	public class NSMagnificationGestureRecognizerCallback : GestureCallbackToken {
		protected internal NSMagnificationGestureRecognizerCallback (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("AppKit_NSPanGestureRecognizer_Callback")]
	public class NSPanGestureRecognizerCallback : GestureCallbackToken {
		protected internal NSPanGestureRecognizerCallback (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("AppKit_NSPressGestureRecognizer_Callback")]
	public class NSPressGestureRecognizerCallback : GestureCallbackToken {
		protected internal NSPressGestureRecognizerCallback (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("AppKit_NSRotationGestureRecognizer_Callback")]
	public class NSRotationGestureRecognizerCallback : GestureCallbackToken {
		protected internal NSRotationGestureRecognizerCallback (IntPtr handle) : base (handle)
		{
		}
	}
}
